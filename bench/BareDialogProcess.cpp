/*
 * Starts the bench_floor_dialog executable found beside this program and drives it through pipes:
 * the constructor waits for its greeting, Go and Stop send it lines, and Stop parses its closing
 * figures.
 */
#include "BareDialogProcess.h"

#include <QCoreApplication>

#include <cstdio>

CBareDialogProcess::CBareDialogProcess(const QStringList& args)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_floor_dialog"), args);
    // Loops because a read may bring less than a line; a timeout, a failed start or an early exit
    // ends it, leaving an empty or partial line and m_bReady false.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
    }
    m_bReady = m_process.readLine().startsWith("ready");
}

CBareDialogProcess::~CBareDialogProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void CBareDialogProcess::Tell(const char* pszCommand)
{
    // Written through at once, so no later event of this process writes it.
    m_process.write(pszCommand);
    m_process.waitForBytesWritten(5000);
}

void CBareDialogProcess::Go()
{
    Tell("go\n");
}

std::optional<CLoadRate> CBareDialogProcess::Stop()
{
    Tell("stop\n");
    if (!m_process.waitForFinished(10000))
        return std::nullopt;
    CLoadRate rate;
    if (std::sscanf(m_process.readAllStandardOutput().constData(), "cpu_ms_per_min %lf wakeups_per_min %lf",
                    &rate.dCpuMsPerMin, &rate.dWakeupsPerMin)
        != 2)
        return std::nullopt;
    return rate;
}

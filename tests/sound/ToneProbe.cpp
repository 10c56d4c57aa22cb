// sound_tone_probe REPORT [--idle-copy FROM TO] FREQ:COUNT...
//
// Sounds COUNT tones of FREQ Hz for each argument, back to back, through one
// CAlsaToneOutput, and writes one line per tone to REPORT: 1 or 0 for the
// result of Tone(), the microseconds it took and the microseconds of CPU
// time the process spent meanwhile. With --idle-copy it then
// lets 1.5 s pass in the event loop and copies the file FROM to TO before
// the output is destroyed. It prints nothing itself, so whatever appears on
// its output came from the sound layer.

#include "sound/AlsaToneOutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <fstream>

namespace {

long CpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    std::ofstream report(args.takeFirst().toStdString());
    QString strCopyFrom;
    QString strCopyTo;
    if (args.size() >= 3 && args[0] == QLatin1String("--idle-copy")) {
        strCopyFrom = args[1];
        strCopyTo = args[2];
        args = args.mid(3);
    }

    CAlsaToneOutput output;
    for (const QString& strRun : args) {
        const QStringList parts = strRun.split(QLatin1Char(':'));
        if (parts.size() != 2)
            return 2;
        for (int i = 0; i < parts[1].toInt(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const long nCpuStart = CpuMicros();
            const bool bOk = output.Tone(parts[0].toInt());
            const long nCpu = CpuMicros() - nCpuStart;
            const auto elapsed = std::chrono::steady_clock::now() - start;
            report << bOk << ' ' << std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() << ' '
                   << nCpu << '\n';
        }
    }
    report.flush();

    if (!strCopyFrom.isEmpty()) {
        QTimer::singleShot(1500, &app, &QCoreApplication::quit);
        app.exec();
        QFile::remove(strCopyTo);
        if (!QFile::copy(strCopyFrom, strCopyTo))
            return 3;
    }
    return 0;
}

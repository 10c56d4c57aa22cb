// Arms real alarms on the real clock and event loop (tones through a
// stand-in) and prints how late each one starts sounding, and the CPU time
// the armed window uses per minute beside a bare dialog's.
#include "../tests/ui/Doubles.h"
#include "res/resource.h"
#include "platform/SystemClock.h"
#include "platform/TimerFdAlarmTimer.h"
#include "ui/WakeDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int nAlarms = 6;
    const int nCpuSeconds = 20;

    CSystemClock clock;
    CRecordingMessageBox messages;
    CFakeFileDialog files;
    CFakeToneOutput tone;
    CFakeCdDrives drives;
    CRecordingOpener opener;
    CFakeNotificationArea tray;
    CTimerFdAlarmTimer alarmTimer;
    CWakeDlg dlg(CWakeServices{clock, messages, files, tone, drives, opener, tray, alarmTimer});
    dlg.OnInitDialog();
    dlg.show();
    QApplication::processEvents();

    auto* pRun = static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_RUN));
    // Today is skipped from the form; tomorrow's entry is set to each alarm.
    static_cast<QCheckBox*>(dlg.GetDlgItem(IDC_SKIP_TODAY))->setChecked(true);
    const int nNext = (clock.Now().GetLocalFields().nDayOfWeek + 1) % 7;
    for (int i = 0; i < 7; ++i)
        dlg.m_days[static_cast<std::size_t>(i)].m_bSkip = i == nNext ? 0 : 1;

    std::int64_t nFirstToneMs = 0;
    tone.m_onTone = [&](std::size_t) {
        if (nFirstToneMs == 0) {
            nFirstToneMs = NowMs();
            QTimer::singleShot(0, [&] { pRun->click(); }); // Stop
        }
    };

    std::vector<double> delays;
    for (int k = 0; k < nAlarms; ++k) {
        // An alarm 2-3 seconds ahead, armed at a different point of the second each time.
        const std::int64_t nArmMs = NowMs();
        QEventLoop settle;
        QTimer::singleShot(static_cast<int>((k * 170 + 1000 - nArmMs % 1000) % 1000), &settle, &QEventLoop::quit);
        settle.exec();
        const CTime alarm = clock.Now() + CTimeSpan(3);
        dlg.m_days[static_cast<std::size_t>(nNext)].m_time = alarm;
        nFirstToneMs = 0;
        tone.m_tones.clear();
        pRun->click();
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (nFirstToneMs != 0 && !dlg.AlarmRun().IsRunning())
                wait.quit();
        });
        poll.start(5);
        QTimer::singleShot(6000, &wait, &QEventLoop::quit);
        wait.exec();
        delays.push_back(nFirstToneMs == 0 ? 1e9 : static_cast<double>(nFirstToneMs - alarm.GetTime() * 1000LL));
        std::printf("alarm %d: sounding started %.0f ms after its moment\n", k + 1, delays.back());
    }

    // CPU while armed, beside the floor dialog running at the same time.
    dlg.m_days[static_cast<std::size_t>(nNext)].m_time = clock.Now() + CTimeSpan(3600);
    pRun->click();
    QProcess floor;
    floor.start(QCoreApplication::applicationDirPath() + "/bench_floor_dialog", {QString::number(nCpuSeconds)});
    const double dStart = CpuSeconds();
    QEventLoop armed;
    QTimer::singleShot(nCpuSeconds * 1000, &armed, &QEventLoop::quit);
    armed.exec();
    const double dArmedPerMin = (CpuSeconds() - dStart) * 1000.0 * 60.0 / nCpuSeconds;
    pRun->click();
    floor.waitForFinished(10000);
    const QByteArray floorOut = floor.readAllStandardOutput();
    double dFloorPerMin = 0;
    std::sscanf(floorOut.constData(), "floor_cpu_ms_per_min %lf", &dFloorPerMin);

    std::sort(delays.begin(), delays.end());
    const double dMedian = delays.size() % 2 ? delays[delays.size() / 2]
                                             : (delays[delays.size() / 2 - 1] + delays[delays.size() / 2]) / 2;
    std::printf("delay_ms median %.1f max %.1f (targets: median < 20, max < 50)\n", dMedian, delays.back());
    std::printf("armed_cpu_ms_per_min %.1f floor_cpu_ms_per_min %.1f ratio %.2f (target <= 1.5)\n", dArmedPerMin,
                dFloorPerMin, dFloorPerMin > 0 ? dArmedPerMin / dFloorPerMin : 0.0);
    return 0;
}

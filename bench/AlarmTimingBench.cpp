// The armed main window on the real clock, alarm timer and ALSA tone output,
// with the clocked test card as ALSA's default device. It prints:
//  - for each of several alarms armed a few seconds ahead, how long before
//    its second the device was opened and how long after it the first frame
//    reached the card, by the card's own log;
//  - the window's CPU time per minute while armed and shown, beside a bare
//    dialog that rewrites one field once a second;
//  - its CPU time and wake-ups per minute while armed and hidden (as in the
//    tray), beside a bare dialog that does nothing.
// The bare dialogs (bench_floor_dialog) run as their own processes over the
// same stretch of time. Each figure is printed with its target; the exit
// status is 1 when one is missed.
#include "../tests/sound/AlsaSandbox.h"
#include "../tests/ui/Doubles.h"
#include "BareDialogProcess.h"
#include "CardLog.h"
#include "ProcessLoad.h"
#include "platform/QtTimerSource.h"
#include "platform/ScheduleFileStore.h"
#include "platform/SystemClock.h"
#include "platform/TimerFdAlarmTimer.h"
#include "schedule/ScheduleFile.h"
#include "schedule/Week.h"
#include "sound/AlsaToneOutput.h"
#include "ui/WakeDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int kAlarms = 8;
// Far enough ahead that the device is readied 2 s before the moment, as
// for any alarm set by hand.
constexpr int kAheadSeconds = 4;
constexpr int kShownSeconds = 60;
// A whole minute, so that a single wake-up counts as one, not scaled up.
constexpr int kHiddenSeconds = 60;
constexpr unsigned kCardBufferBytes = 1 << 20;

constexpr double kMedianDelayMs = 3;
constexpr double kMaxDelayMs = 10;
constexpr double kShownCpuRatio = 1.2;
constexpr double kHiddenCpuExtraMs = 5;
constexpr double kHiddenWakeupsExtra = 2;

void RunFor(std::int64_t nMs)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(std::max<std::int64_t>(nMs, 0)), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until bDone() holds, looking every 50 ms; false on
// a timeout.
bool RunUntil(const std::function<bool()>& bDone, int nTimeoutMs)
{
    for (int nWaited = 0; !bDone(); nWaited += 50) {
        if (nWaited >= nTimeoutMs)
            return false;
        RunFor(50);
    }
    return true;
}

bool Verdict(const char* pszFigure, double dValue, const char* pszTarget, bool bMet)
{
    std::printf("%-52s %9.2f  (target %s)  %s\n", pszFigure, dValue, pszTarget, bMet ? "PASS" : "FAIL");
    return bMet;
}

struct CLoadBeside {
    CLoadRate window;
    std::optional<CLoadRate> bare;
};

// The window's load over nSeconds, beside a bare dialog started with args
// and measured over the same time.
CLoadBeside MeasureBeside(const QStringList& args, int nSeconds)
{
    CBareDialogProcess bare(args);
    if (!bare.IsReady())
        return {};
    RunFor(2000); // the window settles after its last change
    bare.Go();
    const CLoadSample start = SampleLoad();
    RunFor(nSeconds * 1000);
    const CLoadSample end = SampleLoad();
    return {RatePerMinute(start, end), bare.Stop()};
}

// The machine's clock, which can be set back a day while a week loads.
class CLoadingClock : public CSystemClock {
public:
    bool m_bYesterday = false;
    CTime Now() override { return CSystemClock::Now() - CTimeSpan(m_bYesterday ? 24 * 3600 : 0); }
};

// Arms the window for moment, to the second: a week whose one due entry is
// today's at moment is loaded as of yesterday, so the form shows
// yesterday's skipped entry and Run stores the form there, not over
// today's moment.
void ArmAt(CWakeDlg& dlg, CLoadingClock& clock, const std::string& strWeek, CTime moment)
{
    CWeek week = MakeWeek(moment);
    const int nToday = moment.GetLocalFields().nDayOfWeek;
    for (int i = 0; i < 7; ++i)
        week[static_cast<std::size_t>(i)].m_nSkip = i == nToday ? 0 : 1;
    {
        std::ofstream out(strWeek, std::ios::binary);
        WriteSchedule(out, week);
    }
    clock.m_bYesterday = true;
    dlg.LoadSchedule(QString::fromStdString(strWeek));
    clock.m_bYesterday = false;
    dlg.findChild<QAbstractButton*>(QStringLiteral("IDC_RUN"))->click();
}

void PrintLoad(const char* pszWhat, const CLoadRate& rate)
{
    std::printf("%-40s cpu %8.2f ms/min, wake-ups %7.2f /min\n", pszWhat, rate.dCpuMsPerMin, rate.dWakeupsPerMin);
}

} // namespace

int main(int argc, char* argv[])
{
    // ALSA's default device is the clocked card, set before ALSA first reads
    // its configuration.
    const CAlsaSandbox sandbox(QStringLiteral(DOZEMARK_CLOCKED_CARD), kCardBufferBytes);
    qputenv("XDG_CONFIG_HOME", sandbox.Environment().value(QStringLiteral("XDG_CONFIG_HOME")).toLocal8Bit());
    const std::string strCardLog = sandbox.CardLogPath().toStdString();

    QApplication app(argc, argv);
    CLoadingClock clock;
    CRecordingMessageBox messages;
    CFakeFileDialog files;
    CAlsaToneOutput tone;
    CFakeCdDrives drives;
    CRecordingOpener opener;
    CFakeNotificationArea tray;
    CTimerFdAlarmTimer alarmTimer;
    CFakeNotifier notifier;
    CFakeSettings settings;
    CFakeAutostart autostart;
    CFakeWeekKeeper weekKeeper;
    CScheduleFileStore store;
    CQtTimerSource timers;
    CUnusedInstance instance;
    CFakeTimeZone timeZone;
    CWakeDlg dlg(CServices{clock, alarmTimer, timers, tone, opener, messages, files, tray, notifier, settings,
                           autostart, weekKeeper, store, instance, drives, timeZone});
    dlg.OnInitDialog();
    dlg.show();
    QApplication::processEvents();
    std::printf("bench_alarm_timing on the Qt platform \"%s\"\n", qPrintable(QGuiApplication::platformName()));

    // Every entry beeps; today's is set to each alarm's moment, seconds ahead.
    const std::string strWeek =
        (sandbox.Environment().value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/bench-week.dzm"))
            .toStdString();
    auto* pRun = dlg.findChild<QAbstractButton*>(QStringLiteral("IDC_RUN"));

    std::vector<double> delays;
    for (int k = 0; k < kAlarms; ++k) {
        // Alternately shown and in the tray, each armed at another point of
        // its second.
        const bool bShown = k % 2 == 0;
        bShown ? dlg.show() : dlg.hide();
        RunFor((k * 170 + 1000 - clock.NowMs() % 1000) % 1000);
        const CTime moment = clock.Now() + CTimeSpan(kAheadSeconds);
        const std::size_t nSeen = ReadCardLog(strCardLog).size();
        ArmAt(dlg, clock, strWeek, moment);
        const std::int64_t nMomentMicros = MonotonicMicrosOfWallSecond(moment.GetTime());

        // A little after the moment the ringing is stopped; the device is
        // closed once the last tone has been heard.
        RunFor(moment.GetTime() * std::int64_t{1000} + 300 - clock.NowMs());
        if (dlg.AlarmRun().IsArmedOrRinging())
            pRun->click();
        RunUntil([&] { return FindCardEvent(ReadCardLog(strCardLog), nSeen, "close") != nullptr; }, 5000);

        const std::vector<CCardEvent> events = ReadCardLog(strCardLog);
        const CCardEvent* pOpen = FindCardEvent(events, nSeen, "open");
        const CCardEvent* pStart = FindCardEvent(events, nSeen, "start");
        const char* pszWhere = bShown ? "window shown" : "in the tray";
        if (!pOpen || !pStart) {
            std::printf("alarm %d (%s): no sound reached the card\n", k + 1, pszWhere);
            delays.push_back(std::numeric_limits<double>::infinity());
            continue;
        }
        delays.push_back(static_cast<double>(pStart->nMicros - nMomentMicros) / 1000.0);
        std::printf("alarm %d (%s): device opened %.1f ms before the second, first frame %.2f ms after it\n", k + 1,
                    pszWhere, static_cast<double>(nMomentMicros - pOpen->nMicros) / 1000.0, delays.back());
        std::fflush(stdout);
    }

    // Armed an hour ahead: shown beside the ticking dialog, then hidden
    // beside the idle one.
    dlg.show();
    ArmAt(dlg, clock, strWeek, clock.Now() + CTimeSpan(3600));
    const CLoadBeside shown = MeasureBeside({}, kShownSeconds);
    dlg.hide();
    const CLoadBeside hidden = MeasureBeside({QStringLiteral("--idle")}, kHiddenSeconds);
    pRun->click();

    std::sort(delays.begin(), delays.end());
    const std::size_t nHalf = delays.size() / 2;
    const double dMedian = delays.size() % 2 ? delays[nHalf] : (delays[nHalf - 1] + delays[nHalf]) / 2;
    std::printf("\n");
    bool bAllMet = true;
    bAllMet &= Verdict("first frame after the alarm's second, median (ms)", dMedian, "<= 3", dMedian <= kMedianDelayMs);
    bAllMet &= Verdict("first frame after the alarm's second, maximum (ms)", delays.back(), "<= 10",
                       delays.back() <= kMaxDelayMs);

    std::printf("\nshown, %d s each:\n", kShownSeconds);
    PrintLoad("  armed window", shown.window);
    if (shown.bare) {
        PrintLoad("  bare dialog ticking once a second", *shown.bare);
        const double dRatio = shown.window.dCpuMsPerMin / shown.bare->dCpuMsPerMin;
        bAllMet &= Verdict("armed window's CPU / ticking dialog's", dRatio, "<= 1.20", dRatio <= kShownCpuRatio);
    } else {
        std::printf("  the ticking dialog gave no figures  FAIL\n");
        bAllMet = false;
    }

    std::printf("\nhidden, %d s each:\n", kHiddenSeconds);
    PrintLoad("  armed window", hidden.window);
    if (hidden.bare) {
        PrintLoad("  bare dialog doing nothing", *hidden.bare);
        const double dCpuExtra = hidden.window.dCpuMsPerMin - hidden.bare->dCpuMsPerMin;
        const double dWakeupsExtra = hidden.window.dWakeupsPerMin - hidden.bare->dWakeupsPerMin;
        bAllMet &= Verdict("armed window's CPU beyond idle dialog's (ms/min)", dCpuExtra, "<= +5",
                           dCpuExtra <= kHiddenCpuExtraMs);
        bAllMet &= Verdict("armed window's wake-ups beyond idle dialog's (/min)", dWakeupsExtra, "<= +2",
                           dWakeupsExtra <= kHiddenWakeupsExtra);
    } else {
        std::printf("  the idle dialog gave no figures  FAIL\n");
        bAllMet = false;
    }
    return bAllMet ? 0 : 1;
}

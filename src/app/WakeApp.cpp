#include "WakeApp.h"

#include "CommandLine.h"
#include "alarm/Services.h"
#include "alarm/TestSettings.h"
#include "alarm/StartRules.h"
#include "alarm/WeekKeeper.h"
#include "platform/DBusNotifier.h"
#include "platform/DesktopAutostart.h"
#include "platform/DesktopOpener.h"
#include "platform/KeptWeekFile.h"
#include "platform/ModalFileDialog.h"
#include "platform/ModalMessageBox.h"
#include "platform/ScheduleFileStore.h"
#include "platform/SettingsFile.h"
#include "platform/SystemClock.h"
#include "platform/SystemTimeZone.h"
#include "platform/QtTimerSource.h"
#include "platform/SystemNotificationArea.h"
#include "platform/TimerFdAlarmTimer.h"
#include "platform/UserInstance.h"
#include "sound/AlsaToneOutput.h"
#include "sound/CdioDrives.h"
#include "ui/NameBytes.h"
#include "ui/TimeText.h"
#include "ui/WakeDlg.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace {

// How long a later start waits for the running one to take its command line.
constexpr int kHandOverWaitMs = 3000;

// Why a schedule file could not be read, in a word or two.
QString CauseWords(EStoreCause cause)
{
    switch (cause) {
    case EStoreCause::NotFound: return CWakeApp::tr("not found");
    case EStoreCause::AccessDenied: return CWakeApp::tr("access denied");
    case EStoreCause::TooLarge: return CWakeApp::tr("too large");
    case EStoreCause::IsFolder: return CWakeApp::tr("a folder");
    case EStoreCause::NotRegular: return CWakeApp::tr("not a regular file");
    case EStoreCause::BadValue: return CWakeApp::tr("a value out of range");
    case EStoreCause::Empty: return CWakeApp::tr("empty");
    case EStoreCause::NotSchedule: return CWakeApp::tr("not a schedule file");
    default: return CWakeApp::tr("not a schedule file, or unreadable");
    }
}

// The main window as the start rules see it.
class CQtStartWindow : public CStartWindow {
public:
    CQtStartWindow(CWakeDlg& dlg, CMessageBox& messageBox) : m_dlg(dlg), m_messageBox(messageBox) {}

    void ShowAtStart() override { m_dlg.show(); }
    void StartMinimized() override { m_dlg.StartMinimized(); }
    void BringToFront() override { m_dlg.OnTrayRestore(); }
    bool LoadQuietly(const std::string& strFile) override
    {
        m_strFile = ArgumentText(strFile);
        m_cause = m_dlg.LoadScheduleQuietly(m_strFile, &m_strError);
        return m_cause == EStoreCause::None;
    }
    void UseKeptWeek(const CKeptWeek& kept, const std::string& strFile) override
    {
        m_dlg.UseKeptWeek(kept.m_week, ArgumentText(strFile));
    }
    bool IsArmed() override { return m_dlg.AlarmRun().IsArmedOrRinging(); }
    void Arm() override { m_dlg.OnRun(); }
    void NotifyAtStart(EStartNotice notice, CTime keptAt) override
    {
        const QString strName = m_strFile.section(QLatin1Char('/'), -1);
        switch (notice) {
        case EStartNotice::Unreadable: m_dlg.NotifyAtStart(m_strError); break;
        case EStartNotice::ArmedFromCopy:
            m_dlg.NotifyAtStart(CWakeApp::tr("%1 could not be read (%2). The alarm is armed from the copy kept on %3.")
                                    .arg(strName, CauseWords(m_cause), CTimeText(false).Date(keptAt)));
            break;
        case EStartNotice::NothingArmed:
            m_dlg.NotifyAtStart(
                CWakeApp::tr("%1 could not be read (%2). No alarm is armed.").arg(strName, CauseWords(m_cause)));
            break;
        }
    }
    void ShowLoadErrorAfterArming() override
    {
        // Shown once the event loop runs, after arming.
        QTimer::singleShot(0, &m_dlg, [&messageBox = m_messageBox, strError = m_strError] {
            messageBox.Show(strError.toStdString(), CMessageBox::Icon::Stop);
        });
    }
    void ReportMissed(CTime moment) override { m_dlg.ReportMissed(moment); }

private:
    CWakeDlg& m_dlg;
    CMessageBox& m_messageBox;
    QString m_strFile;
    EStoreCause m_cause = EStoreCause::None;
    QString m_strError;
};

// What a start asks of the window, the program's first start or a later
// one handed over. Nothing here waits for a message box before arming.
void Apply(CWakeDlg& dlg, const CServices& services, const CStartOptions& options, bool bAtStart)
{
    CQtStartWindow window(dlg, services.messageBox);
    ApplyStart(window, services.weekKeeper, {options.bRun, options.bMinimized, FileNameBytes(options.strFile)},
               bAtStart, services.clock.Now());
}

} // namespace

int CWakeApp::InitInstance(int argc, char* argv[])
{
    const CCommandLine command = CurrentCommandLine(argc, argv);
    const CStartOptions options = ParseCommandLine(command);
    if (options.bExit) {
        std::fputs(qPrintable(options.strMessage), options.nExitStatus == 0 ? stdout : stderr);
        return options.nExitStatus;
    }

    // One Dozemark per user: a later start hands its command line to the
    // running one, so there is one alarm and one tray icon.
    CUserInstance instance;
    switch (instance.Claim(command, kHandOverWaitMs)) {
    case COneInstance::EClaim::First: break;
    case COneInstance::EClaim::HandedOver: return 0;
    case COneInstance::EClaim::NoAnswer: {
        // A hung first may still ring: taking its place would make two alarms.
        const QString strText = tr("Dozemark is running already but did not take this start (%1). "
                                   "End it, then start Dozemark again.")
                                    .arg(QString::fromStdString(instance.Failure()));
        std::fprintf(stderr, "%s\n", qPrintable(strText));
        CModalMessageBox().Show(strText.toStdString(), CMessageBox::Icon::Stop);
        return 1;
    }
    case COneInstance::EClaim::Unknown:
        std::fprintf(stderr, "%s\n",
                     qPrintable(tr("Dozemark cannot tell whether it runs already: %1")
                                    .arg(QString::fromStdString(instance.Failure()))));
        break;
    }

    const std::int64_t nClockOffset = TestSettingsFromEnvironment().nClockOffsetSeconds;
    CSystemClock clock(nClockOffset);
    CModalMessageBox messageBox;
    CModalFileDialog fileDialog;
    CAlsaToneOutput toneOutput;
    CCdioDrives cdDrives;
    CDesktopOpener opener;
    CSystemNotificationArea notificationArea;
    CDBusNotifier notifier;
    CSettingsFile settings;
    CDesktopAutostart autostart(QCoreApplication::applicationFilePath());
    CKeptWeekFile weekKeeper;
    CScheduleFileStore scheduleStore;
    CSystemTimeZone timeZone;
    std::unique_ptr<CTimerFdAlarmTimer> pAlarmTimer;
    try {
        pAlarmTimer = std::make_unique<CTimerFdAlarmTimer>(nClockOffset);
    } catch (const std::system_error&) {
        messageBox.Show(QCoreApplication::translate("CAlarmRun", "Can't Initialize Alarm Timer").toStdString(),
                        CMessageBox::Icon::Exclamation);
        return 1;
    }
    CQtTimerSource timers;
    const CServices services{clock,         *pAlarmTimer,     timers,   toneOutput, opener,    messageBox,
                             fileDialog,    notificationArea, notifier, settings,   autostart, weekKeeper,
                             scheduleStore, instance,         cdDrives, timeZone};
    CWakeDlg dlg(services);
    // Boxes and file choosers go over the main window.
    messageBox.SetOwner(&dlg);
    fileDialog.SetOwner(&dlg);
    dlg.OnInitDialog();
    // The window runs on the application's own event loop, not a modal one,
    // so that hiding it into the tray leaves the program and its alarm going.
    QObject::connect(&dlg, &QDialog::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    Apply(dlg, services, options, true);
    instance.SetReceiver([&dlg, &services](const CCommandLine& later) {
        const CStartOptions laterOptions = ParseCommandLine(later);
        if (!laterOptions.bExit)
            Apply(dlg, services, laterOptions, false);
    });
    return QApplication::exec();
}

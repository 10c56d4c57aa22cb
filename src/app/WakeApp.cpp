#include "WakeApp.h"

#include "CommandLine.h"
#include "SingleInstance.h"
#include "alarm/ClockOffset.h"
#include "platform/DBusNotifier.h"
#include "platform/DesktopAutostart.h"
#include "platform/DesktopOpener.h"
#include "platform/KeptWeekFile.h"
#include "platform/ModalFileDialog.h"
#include "platform/ModalMessageBox.h"
#include "platform/ScheduleStore.h"
#include "platform/SettingsFile.h"
#include "platform/SystemClock.h"
#include "platform/SystemNotificationArea.h"
#include "platform/TimerFdAlarmTimer.h"
#include "sound/AlsaToneOutput.h"
#include "sound/CdioDrives.h"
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
    default: return CWakeApp::tr("not a schedule file, or unreadable");
    }
}

// What a start asks of the window, the program's first start or a later
// one handed over: the week from FILE, armed on --run, in front unless
// --minimized. At start-up the window is not yet shown: bAtStart shows it.
// Nothing here waits for a message box before arming.
void Apply(CWakeDlg& dlg, CMessageBox& messageBox, CWeekKeeper& weekKeeper, const CStartOptions& options,
           bool bAtStart)
{
    if (bAtStart && options.bMinimized)
        dlg.StartMinimized();
    else if (bAtStart)
        dlg.show();
    else if (!options.bMinimized)
        dlg.OnTrayRestore();
    bool bArm = options.bRun;
    if (!options.strFile.isEmpty()) {
        QString strError;
        const EStoreCause cause = dlg.LoadScheduleQuietly(options.strFile, &strError);
        if (cause != EStoreCause::None) {
            const QString strName = options.strFile.section(QLatin1Char('/'), -1);
            QString strNotice;
            if (options.bRun) {
                // The alarm the user set stays armed from the copy kept when
                // Run last armed this file; without one, nothing is armed
                // rather than some other week.
                if (const std::optional<CKeptWeek> kept = weekKeeper.Load(options.strFile)) {
                    dlg.UseKeptWeek(kept->m_week, options.strFile);
                    strNotice = CWakeApp::tr("%1 could not be read (%2). The alarm is armed from the copy kept on %3.")
                                    .arg(strName, CauseWords(cause), CTimeText(false).Date(kept->m_keptAt));
                } else {
                    bArm = false;
                    strNotice = CWakeApp::tr("%1 could not be read (%2). No alarm is armed.")
                                    .arg(strName, CauseWords(cause));
                }
            }
            if (options.bMinimized) {
                dlg.NotifyAtStart(strNotice.isEmpty() ? strError : strNotice);
            } else {
                if (!strNotice.isEmpty())
                    dlg.NotifyAtStart(strNotice);
                // Shown once the event loop runs, after arming.
                QTimer::singleShot(0, &dlg, [&dlg, &messageBox, strError] {
                    messageBox.Show(&dlg, strError, CMessageBox::Icon::Stop);
                });
            }
        }
    }
    // A second --run does not stop an alarm that is armed already.
    if (bArm && !dlg.AlarmRun().IsRunning())
        dlg.OnRun();
}

} // namespace

int CWakeApp::InitInstance(int argc, char* argv[])
{
    const CStartCommand command = CurrentStartCommand(argc, argv);
    const CStartOptions options = ParseCommandLine(command);
    if (options.bExit) {
        std::fputs(qPrintable(options.strMessage), options.nExitStatus == 0 ? stdout : stderr);
        return options.nExitStatus;
    }

    // One Dozemark per user: a later start hands its command line to the
    // running one, so there is one alarm and one tray icon.
    QString strFolderError;
    const QString strFolder = CSingleInstance::UserFolder(strFolderError);
    std::unique_ptr<CSingleInstance> pInstance;
    if (!strFolder.isEmpty()) {
        pInstance = std::make_unique<CSingleInstance>(strFolder);
        switch (pInstance->Claim(command)) {
        case CSingleInstance::EClaim::First: break;
        case CSingleInstance::EClaim::HandedOver: return 0;
        case CSingleInstance::EClaim::Failed: {
            // A hung first may still ring: taking its place would make two alarms.
            const QString strText = tr("Dozemark is running already but did not take this start (%1). "
                                       "End it, then start Dozemark again.")
                                        .arg(pInstance->ErrorString());
            std::fprintf(stderr, "%s\n", qPrintable(strText));
            CModalMessageBox().Show(nullptr, strText, CMessageBox::Icon::Stop);
            return 1;
        }
        }
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(tr("Dozemark cannot tell whether it runs already: %1")
                                                     .arg(strFolderError)));
    }

    const std::int64_t nClockOffset = ClockOffsetSeconds(std::getenv("DOZEMARK_CLOCK_OFFSET_SECONDS"));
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
    std::unique_ptr<CTimerFdAlarmTimer> pAlarmTimer;
    try {
        pAlarmTimer = std::make_unique<CTimerFdAlarmTimer>(nClockOffset);
    } catch (const std::system_error&) {
        messageBox.Show(nullptr, QCoreApplication::translate("CAlarmRun", "Can't Initialize Alarm Timer"),
                        CMessageBox::Icon::Exclamation);
        return 1;
    }
    CWakeDlg dlg(CWakeServices{clock, messageBox, fileDialog, toneOutput, cdDrives, opener, notificationArea,
                               *pAlarmTimer, notifier, settings, autostart, weekKeeper});
    dlg.OnInitDialog();
    // The window runs on the application's own event loop, not a modal one,
    // so that hiding it into the tray leaves the program and its alarm going.
    QObject::connect(&dlg, &QDialog::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    Apply(dlg, messageBox, weekKeeper, options, true);
    if (pInstance) {
        pInstance->SetReceiver([&dlg, &messageBox, &weekKeeper](const CStartCommand& later) {
            const CStartOptions laterOptions = ParseCommandLine(later);
            if (!laterOptions.bExit)
                Apply(dlg, messageBox, weekKeeper, laterOptions, false);
        });
    }
    return QApplication::exec();
}

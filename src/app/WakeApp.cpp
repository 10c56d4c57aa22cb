#include "WakeApp.h"

#include "sound/AlsaToneOutput.h"
#include "sound/CdioDrives.h"
#include "CommandLine.h"
#include "platform/DBusNotifier.h"
#include "platform/DesktopOpener.h"
#include "platform/ModalFileDialog.h"
#include "platform/ModalMessageBox.h"
#include "platform/SystemClock.h"
#include "platform/SystemNotificationArea.h"
#include "platform/TimerFdAlarmTimer.h"
#include "ui/WakeDlg.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <system_error>

int CWakeApp::InitInstance()
{
    const CStartOptions options = ParseCommandLine(QCoreApplication::arguments());
    if (options.bExit) {
        std::fputs(qPrintable(options.strMessage), options.nExitStatus == 0 ? stdout : stderr);
        return options.nExitStatus;
    }

    CSystemClock clock;
    CModalMessageBox messageBox;
    CModalFileDialog fileDialog;
    CAlsaToneOutput toneOutput;
    CCdioDrives cdDrives;
    CDesktopOpener opener;
    CSystemNotificationArea notificationArea;
    CDBusNotifier notifier;
    std::unique_ptr<CTimerFdAlarmTimer> pAlarmTimer;
    try {
        pAlarmTimer = std::make_unique<CTimerFdAlarmTimer>();
    } catch (const std::system_error&) {
        messageBox.Show(nullptr, QCoreApplication::translate("CAlarmRun", "Can't Initialize Alarm Timer"),
                        CMessageBox::Icon::Exclamation);
        return 1;
    }
    CWakeDlg dlg(CWakeServices{clock, messageBox, fileDialog, toneOutput, cdDrives, opener, notificationArea,
                               *pAlarmTimer, notifier});
    dlg.OnInitDialog();
    // The window runs on the application's own event loop, not a modal one,
    // so that hiding it into the tray leaves the program and its alarm going.
    QObject::connect(&dlg, &QDialog::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    if (options.bMinimized)
        dlg.StartMinimized();
    else
        dlg.show();
    // A week that cannot be read leaves the default week, after the Load
    // message; the program goes on.
    if (!options.strFile.isEmpty())
        dlg.LoadSchedule(options.strFile);
    if (options.bRun)
        dlg.OnRun();
    return QApplication::exec();
}

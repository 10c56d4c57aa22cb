#include "WakeApp.h"

#include "sound/AlsaToneOutput.h"
#include "sound/CdioDrives.h"
#include "platform/DesktopOpener.h"
#include "platform/ModalFileDialog.h"
#include "platform/ModalMessageBox.h"
#include "platform/SystemClock.h"
#include "platform/SystemNotificationArea.h"
#include "platform/TimerFdAlarmTimer.h"
#include "ui/WakeDlg.h"

#include <QApplication>

#include <memory>
#include <system_error>

int CWakeApp::InitInstance()
{
    CSystemClock clock;
    CModalMessageBox messageBox;
    CModalFileDialog fileDialog;
    CAlsaToneOutput toneOutput;
    CCdioDrives cdDrives;
    CDesktopOpener opener;
    CSystemNotificationArea notificationArea;
    std::unique_ptr<CTimerFdAlarmTimer> pAlarmTimer;
    try {
        pAlarmTimer = std::make_unique<CTimerFdAlarmTimer>();
    } catch (const std::system_error&) {
        messageBox.Show(nullptr, QStringLiteral("Can't Initialize Alarm Timer"), CMessageBox::Icon::Exclamation);
        return 1;
    }
    CWakeDlg dlg(
        CWakeServices{clock, messageBox, fileDialog, toneOutput, cdDrives, opener, notificationArea, *pAlarmTimer});
    dlg.OnInitDialog();
    // The window runs on the application's own event loop, not a modal one,
    // so that hiding it into the tray leaves the program and its alarm going.
    QObject::connect(&dlg, &QDialog::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    dlg.show();
    return QApplication::exec();
}

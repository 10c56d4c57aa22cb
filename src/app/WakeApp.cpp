#include "WakeApp.h"

#include "sound/AlsaToneOutput.h"
#include "sound/CdioDrives.h"
#include "platform/DesktopOpener.h"
#include "platform/ModalFileDialog.h"
#include "platform/ModalMessageBox.h"
#include "platform/SystemClock.h"
#include "platform/SystemNotificationArea.h"
#include "ui/WakeDlg.h"

#include <QApplication>

int CWakeApp::InitInstance()
{
    CSystemClock clock;
    CModalMessageBox messageBox;
    CModalFileDialog fileDialog;
    CAlsaToneOutput toneOutput;
    CCdioDrives cdDrives;
    CDesktopOpener opener;
    CSystemNotificationArea notificationArea;
    CWakeDlg dlg(CWakeServices{clock, messageBox, fileDialog, toneOutput, cdDrives, opener, notificationArea});
    dlg.OnInitDialog();
    // The window runs on the application's own event loop, not a modal one,
    // so that hiding it into the tray leaves the program and its alarm going.
    QObject::connect(&dlg, &QDialog::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    dlg.show();
    return QApplication::exec();
}

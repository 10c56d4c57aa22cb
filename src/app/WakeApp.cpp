#include "WakeApp.h"

#include "sound/AlsaToneOutput.h"
#include "sound/CdioDrives.h"
#include "sound/DesktopOpener.h"
#include "ui/ModalFileDialog.h"
#include "ui/ModalMessageBox.h"
#include "ui/SystemClock.h"
#include "ui/SystemNotificationArea.h"
#include "ui/WakeDlg.h"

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
    dlg.DoModal();
    return 0;
}

// The main window's life outside its form: what the tray and the
// background's menu offer (Arm at login, Keep armed, the 24-hour clock, the
// ringing's choices, Snooze, Stop, Restore, Exit), the state the window and
// the tray show, the notification while an alarm rings, the About box and
// dragging by the background.
#include "ui/WakeDlg.h"

#include "about/AboutDlg.h"
#include "alarm/ArmAtLogin.h"
#include "alarm/Settings.h"
#include "alarm/WeekKeeper.h"
#include "alarm/MessageBox.h"
#include "alarm/NotificationArea.h"
#include "alarm/Notifier.h"
#include "alarm/Clock.h"
#include "alarm/RunSnapshot.h"
#include "dialogkit/TabCtrl.h"
#include "ui/NameBytes.h"
#include "ui/StoreFaultText.h"
#include "ui/WakeTray.h"
#include "res/StringTable.h"
#include "res/resource.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

// Why the settings file cannot be used, in words for the user.
QString SettingsCause(const CSettingsFault& fault)
{
    switch (fault.cause) {
    case CSettingsFault::ECause::NotSettings: return CWakeDlg::tr("it is not a settings file");
    case CSettingsFault::ECause::Folder: return CWakeDlg::tr("it is a folder");
    case CSettingsFault::ECause::Unreadable: return QString::fromStdString(fault.strSystemText);
    case CSettingsFault::ECause::AccessDenied: break;
    }
    return CWakeDlg::tr("access denied");
}

// Why Arm at login changed nothing, in words for the user.
QString ArmAtLoginText(const CArmAtLoginFault& fault)
{
    const QString strName = QString::fromStdString(fault.strName);
    switch (fault.cause) {
    case CArmAtLoginFault::ECause::NotText:
        return QCoreApplication::translate("Autostart", "The login entry cannot name %1: the name is not UTF-8 text. "
                                                        "Save the week under another name to arm it at login.")
            .arg(strName);
    case CArmAtLoginFault::ECause::NotWritten:
        return QCoreApplication::translate("Autostart", "The login entry %1 could not be written.").arg(strName);
    case CArmAtLoginFault::ECause::NotRemoved: break;
    }
    return CWakeDlg::tr("The login entry %1 could not be removed.").arg(strName);
}

} // namespace

void CWakeDlg::InitMenusAndTray()
{
    m_pTray = new CWakeTray(m_icon, LoadResString(IDS_ABOUTBOX), m_services.notifier, this);
    connect(m_pTray->ArmAtLogin(), &QAction::triggered, this, &CWakeDlg::OnArmAtLogin);
    m_pTray->KeepArmed()->setChecked(m_services.settings.Flag(kKeepArmedKey, false));
    // Posted, so that the message never holds up start-up or arming.
    if (const std::optional<CSettingsFault> fault = m_services.settings.ReadFault())
        QTimer::singleShot(0, this,
                           [this, strText = tr("The settings in %1 could not be read (%2). "
                                               "Keep armed is off until they can be.")
                                                .arg(QString::fromStdString(fault->strFile), SettingsCause(*fault))] {
                               SayOnceAboutSettings(strText);
                           });
    m_run.SetKeepArmed(m_pTray->KeepArmed()->isChecked());
    connect(m_pTray->KeepArmed(), &QAction::triggered, this, &CWakeDlg::OnKeepArmed);
    m_pTray->TwentyFourHour()->setChecked(m_editor.Is24Hour());
    connect(m_pTray->TwentyFourHour(), &QAction::triggered, this, &CWakeDlg::On24Hour);
    m_pTray->ShowRingChoices(m_ringChoices);
    connect(m_pTray, &CWakeTray::RingMinutesChosen, this, &CWakeDlg::OnRingFor);
    connect(m_pTray, &CWakeTray::SnoozeMinutesChosen, this, &CWakeDlg::OnSnoozeFor);
    connect(m_pTray->GentleStart(), &QAction::triggered, this, &CWakeDlg::OnGentleStart);
    connect(m_pTray, &CWakeTray::SnoozeRequested, this, &CWakeDlg::OnSnooze);
    connect(m_pTray, &CWakeTray::StopRequested, this, &CWakeDlg::OnStopAlarm);
    connect(m_pTray, &CWakeTray::RestoreRequested, this, &CWakeDlg::OnTrayRestore);
    connect(m_pTray, &CWakeTray::ExitRequested, this, &CWakeDlg::OnTrayExit);
    connect(m_pTray, &CWakeTray::AboutRequested, this, [this] {
        CAboutDlg dlg(m_services.opener, m_services.messageBox, this);
        dlg.exec();
    });
    connect(m_pTray, &CWakeTray::MenuAboutToShow, this, &CWakeDlg::UpdateArmAtLogin);
    UpdateArmAtLogin();
}

void CWakeDlg::OnStopAlarm()
{
    m_run.StopAlarm();
}

void CWakeDlg::SetScheduleFile(const QString& strPath)
{
    m_strScheduleFile = strPath;
    UpdateArmAtLogin();
}

void CWakeDlg::UpdateArmAtLogin()
{
    const CArmAtLoginItem item = ArmAtLoginItem(m_services.autostart, !m_strScheduleFile.isEmpty());
    m_pTray->ArmAtLogin()->setEnabled(item.bEnabled);
    m_pTray->ArmAtLogin()->setChecked(item.bChecked);
}

void CWakeDlg::OnArmAtLogin(bool bChecked)
{
    // The entry names the file by its bytes, as the store opens it.
    if (const std::optional<CArmAtLoginFault> fault = ChooseArmAtLogin(m_services.autostart, bChecked,
                                                                       FileNameBytes(m_strScheduleFile)))
        m_services.messageBox.Show(ArmAtLoginText(*fault).toStdString());
    UpdateArmAtLogin();
}

void CWakeDlg::OnKeepArmed(bool bChecked)
{
    m_run.SetKeepArmed(bChecked);
    if (const std::optional<CSettingsFault> fault = m_services.settings.SetFlag(kKeepArmedKey, bChecked))
        SayOnceAboutSettings((bChecked ? tr("The setting could not be saved in %1 (%2). Keep armed is on until "
                                            "Dozemark ends.")
                                       : tr("The setting could not be saved in %1 (%2). Keep armed is off until "
                                            "Dozemark ends."))
                                 .arg(QString::fromStdString(fault->strFile), SettingsCause(*fault)));
}

void CWakeDlg::KeepArmedCopy(std::optional<CTime> armedFor)
{
    // Start-up at login arms this copy when the file cannot be read then,
    // and says an alarm it was still armed for has been missed.
    m_keptFor = armedFor;
    const EStoreCause cause = m_services.weekKeeper.Keep(Week(), FileNameBytes(m_strScheduleFile),
                                                         m_services.clock.Now(), armedFor);
    if (cause != EStoreCause::None && !m_bKeepTroubleSaid) {
        m_bKeepTroubleSaid = true;
        const QString strError = StoreFaultText({cause, {}}, QString::fromStdString(m_services.weekKeeper.Path()));
        // Posted: the alarm is armed already, and the message must not hold up what called.
        QTimer::singleShot(0, this,
                           [this,
                            strText = tr("The armed week could not be kept for the next start:\n%1").arg(strError)] {
                               m_services.messageBox.Show(strText.toStdString());
                           });
    }
}

void CWakeDlg::SayOnceAboutSettings(const QString& strText)
{
    if (!std::exchange(m_bSettingsTroubleSaid, true))
        m_services.messageBox.Show(strText.toStdString());
}

void CWakeDlg::OnSnooze()
{
    m_run.Snooze();
}

void CWakeDlg::On24Hour(bool bChecked)
{
    // The form is read on the clock it was typed on.
    if (!m_weekForm.Store()) {
        m_pTray->TwentyFourHour()->setChecked(m_editor.Is24Hour());
        return;
    }
    m_editor.Set24Hour(bChecked);
    ApplyClock();
    m_weekForm.ShowDay();
    UpdateStatus();
    if (const std::optional<CSettingsFault> fault = m_services.settings.SetFlag(k24HourKey, bChecked))
        SayOnceAboutSettings(tr("The setting could not be saved in %1 (%2).")
                                 .arg(QString::fromStdString(fault->strFile), SettingsCause(*fault)));
}

void CWakeDlg::OnRingFor(int nMinutes)
{
    m_ringChoices.nRingMinutes = nMinutes;
    TakeRingChoices(RememberMinutes(m_services.settings, kRingMinutes, nMinutes));
}

void CWakeDlg::OnSnoozeFor(int nMinutes)
{
    m_ringChoices.nSnoozeMinutes = nMinutes;
    TakeRingChoices(RememberMinutes(m_services.settings, kSnoozeMinutes, nMinutes));
}

void CWakeDlg::OnGentleStart(bool bChecked)
{
    m_ringChoices.bGentleStart = bChecked;
    TakeRingChoices(m_services.settings.SetFlag(kGentleStartKey, bChecked));
}

void CWakeDlg::TakeRingChoices(const std::optional<CSettingsFault>& fault)
{
    // At once; a snooze already counting keeps its length.
    ApplyRingChoices(m_ringChoices, m_testSettings, m_run);
    m_pTray->ShowRingChoices(m_ringChoices);
    if (fault)
        SayOnceAboutSettings(tr("The setting could not be saved in %1 (%2).")
                                 .arg(QString::fromStdString(fault->strFile), SettingsCause(*fault)));
}

bool CWakeDlg::Saved24Hour()
{
    return m_services.settings.Flag(k24HourKey, CTimeText::LocaleUses24Hour());
}

void CWakeDlg::UpdateStatus()
{
    ShowRun(PresentRun(m_run));
}

void CWakeDlg::OnArmed()
{
    KeepArmedCopy(m_run.AlarmMoment());
    // The armed entry is the one shown.
    if (m_run.AlarmDay() != CurrentDay()) {
        ShowDay(m_run.AlarmDay());
    }
}

void CWakeDlg::OnRingingStarted(bool bAlarm)
{
    if (!bAlarm) {
        m_btnTest->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Stop and Snooze side by side in the window.
    m_btnRun->setFocus(Qt::OtherFocusReason);
    // Wherever the user is, the desktop says so, with Stop and Snooze at
    // hand, and why it beeps when its file or CD track did not open.
    const COpenFailure* pFailure = m_run.PendingOpenFailure();
    m_pTray->Notify(tr("Alarm ringing"),
                    pFailure ? RangText() + QLatin1Char('\n') + OpenFailureText(*pFailure) : RangText());
    if (isVisible())
        QApplication::alert(this);
}

void CWakeDlg::OnMediaAlarmOpened(const std::string& strName)
{
    m_pTray->Notify(tr("Alarm"), tr("%1\n%2 was opened.").arg(RangText(), QString::fromStdString(strName)));
}

QString CWakeDlg::RangText() const
{
    const QString strMoment = TimeText().Moment(m_run.RangMoment());
    if (m_run.LateMinutes() == 0)
        return strMoment;
    return tr("%1, rang %2 min late").arg(strMoment).arg(m_run.LateMinutes());
}

void CWakeDlg::OnMissed(CTime moment)
{
    m_pTray->NotifyMissed(tr("Missed alarm"), TimeText().Moment(moment));
}

void CWakeDlg::OnSoundNotAnswering()
{
    m_pTray->AddToNotification(tr("The sound device does not answer."));
}

void CWakeDlg::NotifyAtStart(const QString& strText)
{
    m_services.notifier.Show("Dozemark", strText.toStdString(), {});
}

void CWakeDlg::OnRingingEnded()
{
    m_pTray->Withdraw();
}

void CWakeDlg::StartMinimized()
{
    // Into the tray where there is one, else minimised on the task bar.
    if (m_services.notificationArea.IsAvailable()) {
        m_pTray->ShowIcon();
        return;
    }
    showMinimized();
}

void CWakeDlg::OnAbout()
{
    UpdateData(true);
    {
        CAboutDlg dlg(m_services.opener, m_services.messageBox, this);
        dlg.exec();
    }
    UpdateData(false);
}

void CWakeDlg::contextMenuEvent(QContextMenuEvent* pEvent)
{
    m_pTray->ShowBackgroundMenu(pEvent->globalPos());
}

void CWakeDlg::mousePressEvent(QMouseEvent* pEvent)
{
    QDialog::mousePressEvent(pEvent);
    // A press on the background moves the window, as its caption would.
    if (pEvent->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

void CWakeDlg::changeEvent(QEvent* pEvent)
{
    QDialog::changeEvent(pEvent);
    if (pEvent->type() == QEvent::WindowStateChange)
        OnSize(isMinimized());
}

void CWakeDlg::OnSize(bool bMinimized)
{
    if (!bMinimized || !m_pTray)
        return;
    // Without a notification area the window stays minimised on the task
    // bar, where the user can find it again.
    if (!m_services.notificationArea.IsAvailable())
        return;
    m_pTray->ShowIcon();
    QTimer::singleShot(0, this, [this] { hide(); });
}

void CWakeDlg::OnTrayRestore()
{
    showNormal();
    raise();
    activateWindow();
    m_pTray->HideIcon();
}

void CWakeDlg::OnTrayExit()
{
    if (!m_weekForm.Quit(m_run))
        return;
    m_pTray->HideIcon();
    // Posted, so that the menu has closed before the window ends.
    QMetaObject::invokeMethod(
        this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

// The main window's life outside its form: the tray icon and its menu, the
// background's menu, the commands that both offer (Arm at login, Keep
// armed, Snooze), the notification while an alarm rings, the About box and
// dragging by the background.
#include "ui/WakeDlg.h"

#include "about/AboutDlg.h"
#include "platform/Autostart.h"
#include "platform/KeptWeek.h"
#include "platform/MessageBox.h"
#include "platform/NotificationArea.h"
#include "platform/Notifier.h"
#include "alarm/Clock.h"
#include "dialogkit/TabCtrl.h"
#include "platform/Settings.h"
#include "ui/StoreFaultText.h"
#include "res/StringTable.h"
#include "res/resource.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

const char kKeepArmedKey[] = "KeepArmed";
const char k24HourKey[] = "TwentyFourHour";
constexpr int kSnoozeSeconds = 10 * 60;

// Why the settings file cannot be used, in words for the user.
QString SettingsCause(const CSettingsFault& fault)
{
    switch (fault.cause) {
    case CSettingsFault::ECause::NotSettings: return CWakeDlg::tr("it is not a settings file");
    case CSettingsFault::ECause::Folder: return CWakeDlg::tr("it is a folder");
    case CSettingsFault::ECause::Unreadable: return fault.strSystemText;
    case CSettingsFault::ECause::AccessDenied: break;
    }
    return CWakeDlg::tr("access denied");
}

// How long Snooze waits; DOZEMARK_SNOOZE_SECONDS shortens it for tests.
int SnoozeSeconds()
{
    bool bOk = false;
    const int nSeconds = qEnvironmentVariableIntValue("DOZEMARK_SNOOZE_SECONDS", &bOk);
    return bOk && nSeconds > 0 ? nSeconds : kSnoozeSeconds;
}

} // namespace

void CWakeDlg::InitMenusAndTray()
{
    m_pArmAtLogin = new QAction(tr("Arm at &login"), this);
    m_pArmAtLogin->setCheckable(true);
    connect(m_pArmAtLogin, &QAction::triggered, this, &CWakeDlg::OnArmAtLogin);
    m_pKeepArmed = new QAction(tr("&Keep armed"), this);
    m_pKeepArmed->setCheckable(true);
    m_pKeepArmed->setChecked(m_services.settings.Flag(QLatin1String(kKeepArmedKey), false));
    // Posted, so that the message never holds up start-up or arming.
    if (const std::optional<CSettingsFault> fault = m_services.settings.ReadFault())
        QTimer::singleShot(0, this, [this, strText = tr("The settings in %1 could not be read (%2). "
                                                         "Keep armed is off until they can be.")
                                                          .arg(fault->strFile, SettingsCause(*fault))] {
            SayOnceAboutSettings(strText);
        });
    m_run.SetKeepArmed(m_pKeepArmed->isChecked());
    connect(m_pKeepArmed, &QAction::triggered, this, &CWakeDlg::OnKeepArmed);
    m_pSnooze = new QAction(tr("&Snooze 10 minutes"), this);
    m_pSnooze->setVisible(false);
    connect(m_pSnooze, &QAction::triggered, this, &CWakeDlg::OnSnooze);
    m_pStop = new QAction(tr("St&op the alarm"), this);
    m_pStop->setVisible(false);
    connect(m_pStop, &QAction::triggered, this, [this] {
        m_run.StopAlarm();
        UpdateStatus();
    });
    m_p24Hour = new QAction(tr("&24-hour clock"), this);
    m_p24Hour->setCheckable(true);
    m_p24Hour->setChecked(m_editor.Is24Hour());
    connect(m_p24Hour, &QAction::triggered, this, &CWakeDlg::On24Hour);

    // The window managers of this platform keep their window menu to
    // themselves, so the About command lives in the background's menu.
    m_pSysMenu = new QMenu(this);
    const QString strAboutMenu = LoadResString(IDS_ABOUTBOX);
    if (!strAboutMenu.isEmpty())
        m_pSysMenu->addAction(strAboutMenu, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    m_pSysMenu->addSeparator();
    m_pSysMenu->addAction(m_pArmAtLogin);
    m_pSysMenu->addAction(m_pKeepArmed);
    m_pSysMenu->addAction(m_p24Hour);
    connect(m_pSysMenu, &QMenu::aboutToShow, this, &CWakeDlg::UpdateArmAtLogin);

    // Shaped like any tray program's: the icon, its tip, its menu.
    m_pTrayIcon = new QSystemTrayIcon(m_icon, this);

    auto* pMenu = new QMenu(this);
    pMenu->addAction(tr("&Restore"), this, &CWakeDlg::OnTrayRestore);
    pMenu->addAction(m_pStop);
    pMenu->addAction(m_pSnooze);
    pMenu->addSeparator();
    pMenu->addAction(m_pArmAtLogin);
    pMenu->addAction(m_pKeepArmed);
    pMenu->addSeparator();
    pMenu->addAction(tr("&Exit"), this, &CWakeDlg::OnTrayExit);
    connect(pMenu, &QMenu::aboutToShow, this, &CWakeDlg::UpdateArmAtLogin);
    m_pTrayIcon->setContextMenu(pMenu);
    connect(m_pTrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { OnTrayNotify(reason); });
    UpdateArmAtLogin();

    m_services.notifier.SetActionHandler([this](std::uint32_t nId, const QString& strKey) {
        if (nId != m_nNotification)
            return;
        // Not every desktop closes a notification when a button is pressed.
        m_services.notifier.Withdraw(std::exchange(m_nNotification, 0));
        if (strKey == QLatin1String("stop"))
            m_run.StopAlarm();
        else if (strKey == QLatin1String("snooze"))
            OnSnooze();
        UpdateStatus();
    });
    m_services.notifier.SetClosedHandler([this](std::uint32_t nId, CNotifier::CloseReason) {
        if (nId == m_nNotification)
            m_nNotification = 0;
    });
}

void CWakeDlg::SetScheduleFile(const QString& strPath)
{
    m_strScheduleFile = strPath;
    UpdateArmAtLogin();
}

void CWakeDlg::UpdateArmAtLogin()
{
    // There is a file to name once the week has been saved or loaded; the
    // check mark is whether the entry is there, whoever wrote it.
    // An entry that exists can always be removed.
    const bool bExists = m_services.autostart.Exists();
    m_pArmAtLogin->setEnabled(!m_strScheduleFile.isEmpty() || bExists);
    m_pArmAtLogin->setChecked(bExists);
}

void CWakeDlg::OnArmAtLogin(bool bChecked)
{
    QString strError;
    const bool bDone = bChecked ? m_services.autostart.Write(m_strScheduleFile, &strError)
                                : m_services.autostart.Remove();
    if (!bDone)
        m_services.messageBox.Show(this, bChecked ? strError
                                                  : tr("The login entry %1 could not be removed.")
                                                        .arg(m_services.autostart.Path()));
    UpdateArmAtLogin();
}

void CWakeDlg::OnKeepArmed(bool bChecked)
{
    m_run.SetKeepArmed(bChecked);
    if (const std::optional<CSettingsFault> fault = m_services.settings.SetFlag(QLatin1String(kKeepArmedKey), bChecked))
        SayOnceAboutSettings((bChecked ? tr("The setting could not be saved in %1 (%2). Keep armed is on until "
                                            "Dozemark ends.")
                                       : tr("The setting could not be saved in %1 (%2). Keep armed is off until "
                                            "Dozemark ends."))
                                 .arg(fault->strFile, SettingsCause(*fault)));
}

void CWakeDlg::KeepArmedCopy()
{
    // Start-up at login arms this copy when the file cannot be read then.
    const EStoreCause cause = m_services.weekKeeper.Keep(Week(), m_strScheduleFile, m_services.clock.Now());
    if (cause != EStoreCause::None && !m_bKeepTroubleSaid) {
        m_bKeepTroubleSaid = true;
        const QString strError = StoreFaultText({cause, {}}, m_services.weekKeeper.Path());
        // Posted: the alarm is armed already, and the message must not hold up what called.
        QTimer::singleShot(0, this, [this, strText = tr("The armed week could not be kept for the next start:\n%1")
                                                         .arg(strError)] { m_services.messageBox.Show(this, strText); });
    }
}

void CWakeDlg::SayOnceAboutSettings(const QString& strText)
{
    if (!std::exchange(m_bSettingsTroubleSaid, true))
        m_services.messageBox.Show(this, strText);
}

void CWakeDlg::OnSnooze()
{
    m_run.Snooze(SnoozeSeconds());
    UpdateStatus();
}

void CWakeDlg::On24Hour(bool bChecked)
{
    // The form is read on the clock it was typed on.
    if (!StoreFormInDay()) {
        m_p24Hour->setChecked(m_editor.Is24Hour());
        return;
    }
    m_editor.Set24Hour(bChecked);
    ApplyClock();
    ShowDayInForm();
    UpdateStatus();
    if (const std::optional<CSettingsFault> fault = m_services.settings.SetFlag(QLatin1String(k24HourKey), bChecked))
        SayOnceAboutSettings(tr("The setting could not be saved in %1 (%2).")
                                 .arg(fault->strFile, SettingsCause(*fault)));
}

bool CWakeDlg::Saved24Hour()
{
    return m_services.settings.Flag(QLatin1String(k24HourKey), CTimeText::LocaleUses24Hour());
}

void CWakeDlg::UpdateStatus()
{
    QString strTip;
    QString strStatus;
    if (m_run.IsRinging() && m_run.CanSnooze()) {
        strTip = tr("Dozemark — ringing");
    } else if (m_run.IsSnoozed()) {
        strStatus = tr("Snoozed until %1").arg(TimeText().Time(m_run.AlarmMoment()));
        strTip = tr("Dozemark — snoozed until %1").arg(TimeText().Time(m_run.AlarmMoment()));
    } else if (m_run.IsRunning()) {
        strTip = tr("Dozemark — alarm %1").arg(TimeText().DayAndTime(m_run.AlarmMoment()));
    } else {
        strTip = tr("Dozemark — no alarm set");
    }
    m_pTrayIcon->setToolTip(strTip);
    m_progress->setFormat(strStatus);
    m_progress->setTextVisible(!strStatus.isEmpty());
    m_progress->setAccessibleDescription(strStatus);
    const bool bAlarm = m_run.CanSnooze();
    m_pSnooze->setVisible(bAlarm);
    m_pStop->setVisible(bAlarm);
}

void CWakeDlg::OnArmed()
{
    KeepArmedCopy();
    // The armed entry is the one shown.
    if (m_run.AlarmDay() != CurrentDay()) {
        ShowDay(m_run.AlarmDay());
    }
    UpdateStatus();
}

void CWakeDlg::OnRingingStarted(bool bAlarm)
{
    UpdateStatus();
    if (!bAlarm) {
        m_btnTest->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Stop and Snooze side by side in the window.
    m_btnRun->setFocus(Qt::OtherFocusReason);
    // Wherever the user is, the desktop says so, with Stop and Snooze at hand.
    Notify(tr("Alarm ringing"), TimeText().Moment(m_run.RangMoment()));
    if (isVisible())
        QApplication::alert(this);
}

void CWakeDlg::OnMediaAlarmOpened(const std::string& strName)
{
    UpdateStatus();
    Notify(tr("Alarm"),
           tr("%1\n%2 was opened.").arg(TimeText().Moment(m_run.RangMoment()), QString::fromStdString(strName)));
}

void CWakeDlg::OnSoundNotAnswering()
{
    if (m_nNotification != 0)
        Notify(m_strNotificationTitle, m_strNotification + QLatin1Char('\n') + tr("The sound device does not answer."));
}

void CWakeDlg::Notify(const QString& strTitle, const QString& strBody)
{
    m_strNotificationTitle = strTitle;
    m_strNotification = strBody;
    m_nNotification = m_services.notifier.Show(
        strTitle, strBody,
        {{QStringLiteral("stop"), tr("Stop")}, {QStringLiteral("snooze"), tr("Snooze 10 minutes")}}, m_nNotification);
}

void CWakeDlg::NotifyAtStart(const QString& strText)
{
    m_services.notifier.Show(QStringLiteral("Dozemark"), strText, {});
}

void CWakeDlg::OnRingingEnded()
{
    UpdateStatus();
    if (m_nNotification != 0)
        m_services.notifier.Withdraw(std::exchange(m_nNotification, 0));
}

void CWakeDlg::StartMinimized()
{
    // Into the tray where there is one, else minimised on the task bar.
    if (m_services.notificationArea.IsAvailable()) {
        m_pTrayIcon->show();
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

void CWakeDlg::OnSysCommand(unsigned int nID)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlg(m_services.opener, m_services.messageBox, this);
        dlg.exec();
    }
}

void CWakeDlg::contextMenuEvent(QContextMenuEvent* pEvent)
{
    m_pSysMenu->exec(pEvent->globalPos());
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
    if (!bMinimized || !m_pTrayIcon)
        return;
    // Without a notification area the window stays minimised on the task
    // bar, where the user can find it again.
    if (!m_services.notificationArea.IsAvailable())
        return;
    m_pTrayIcon->show();
    QTimer::singleShot(0, this, [this] { hide(); });
}

void CWakeDlg::OnTrayNotify(int nReason)
{
    if (nReason == QSystemTrayIcon::DoubleClick)
        OnTrayRestore();
}

void CWakeDlg::OnTrayRestore()
{
    showNormal();
    raise();
    activateWindow();
    m_pTrayIcon->hide();
}

void CWakeDlg::OnTrayExit()
{
    if (!ConfirmQuit())
        return;
    m_pTrayIcon->hide();
    m_run.End();
    // Posted, so that the menu has closed before the window ends.
    QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

// The main window's life outside its form: the tray icon and its menu, the
// background's menu, the commands that both offer (Arm at login, Keep
// armed, Snooze), the notification while an alarm rings, the About box and
// dragging by the background.
#include "ui/WakeDlg.h"

#include "about/AboutDlg.h"
#include "platform/Autostart.h"
#include "platform/MessageBox.h"
#include "platform/NotificationArea.h"
#include "platform/Notifier.h"
#include "res/StringTable.h"
#include "res/resource.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

const char kKeepArmedKey[] = "KeepArmed";
constexpr int kSnoozeSeconds = 10 * 60;

// The program's settings: $XDG_CONFIG_HOME/dozemark/dozemark.conf.
QSettings Settings()
{
    return QSettings(QStringLiteral("dozemark"), QStringLiteral("dozemark"));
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
    m_pKeepArmed->setChecked(Settings().value(QLatin1String(kKeepArmedKey), false).toBool());
    m_run.SetKeepArmed(m_pKeepArmed->isChecked());
    connect(m_pKeepArmed, &QAction::triggered, this, &CWakeDlg::OnKeepArmed);
    m_pSnooze = new QAction(tr("&Snooze 10 minutes"), this);
    m_pSnooze->setVisible(false);
    connect(m_pSnooze, &QAction::triggered, this, &CWakeDlg::OnSnooze);

    // The window managers of this platform keep their window menu to
    // themselves, so the About command lives in the background's menu.
    m_pSysMenu = new QMenu(this);
    const QString strAboutMenu = LoadResString(IDS_ABOUTBOX);
    if (!strAboutMenu.isEmpty())
        m_pSysMenu->addAction(strAboutMenu, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    m_pSysMenu->addSeparator();
    m_pSysMenu->addAction(m_pArmAtLogin);
    m_pSysMenu->addAction(m_pKeepArmed);
    connect(m_pSysMenu, &QMenu::aboutToShow, this, &CWakeDlg::UpdateArmAtLogin);

    // Shaped like any tray program's: the icon, its tip, its menu.
    m_pTrayIcon = new QSystemTrayIcon(m_icon, this);
    m_pTrayIcon->setToolTip(QStringLiteral("Dozemark"));
    auto* pMenu = new QMenu(this);
    pMenu->addAction(tr("&Restore"), this, &CWakeDlg::OnTrayRestore);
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

    connect(&m_run, &CAlarmRun::RingingStarted, this, &CWakeDlg::OnRingingStarted);
    connect(&m_run, &CAlarmRun::RingingEnded, this, &CWakeDlg::OnRingingEnded);
    m_services.notifier.SetActionHandler([this](std::uint32_t nId, const QString& strKey) {
        if (nId != m_nNotification)
            return;
        // Not every desktop closes a notification when a button is pressed.
        m_services.notifier.Withdraw(std::exchange(m_nNotification, 0));
        if (strKey == QLatin1String("stop") && m_run.IsRunning())
            OnRun();
        else if (strKey == QLatin1String("snooze"))
            OnSnooze();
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
    m_pArmAtLogin->setEnabled(!m_strScheduleFile.isEmpty());
    m_pArmAtLogin->setChecked(AutostartEntryExists());
}

void CWakeDlg::OnArmAtLogin(bool bChecked)
{
    const bool bDone = bChecked ? WriteAutostartEntry(QCoreApplication::applicationFilePath(), m_strScheduleFile)
                                : RemoveAutostartEntry();
    if (!bDone)
        m_services.messageBox.Show(this, bChecked ? tr("The login entry %1 could not be written.").arg(AutostartEntryPath())
                                                  : tr("The login entry %1 could not be removed.").arg(AutostartEntryPath()));
    UpdateArmAtLogin();
}

void CWakeDlg::OnKeepArmed(bool bChecked)
{
    m_run.SetKeepArmed(bChecked);
    QSettings settings = Settings();
    settings.setValue(QLatin1String(kKeepArmedKey), bChecked);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        m_services.messageBox.Show(this, tr("The setting could not be saved in %1.").arg(settings.fileName()));
}

void CWakeDlg::OnSnooze()
{
    m_run.Snooze(SnoozeSeconds());
}

void CWakeDlg::OnRingingStarted(bool bAlarm)
{
    m_pSnooze->setVisible(m_run.CanSnooze());
    if (!bAlarm)
        return;
    // Wherever the user is, the desktop says so, with Stop and Snooze at hand.
    const CTime alarm = m_run.AlarmMoment();
    m_nNotification = m_services.notifier.Show(
        QStringLiteral("Dozemark"),
        tr("%1 at %2").arg(QString::fromStdString(alarm.Format("%A, %B %d, %Y")),
                           QString::fromStdString(alarm.Format("%H:%M"))),
        {{QStringLiteral("stop"), tr("Stop")}, {QStringLiteral("snooze"), tr("Snooze 10 minutes")}});
    if (isVisible())
        QApplication::alert(this);
}

void CWakeDlg::OnRingingEnded()
{
    m_pSnooze->setVisible(false);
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
    m_pTrayIcon->hide();
    m_run.End();
    // Posted, so that the menu has closed before the window ends.
    QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

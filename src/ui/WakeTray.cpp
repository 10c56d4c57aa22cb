/*
 * Offers the alarm's commands through a tray icon and two menus, and shows its desktop
 * notifications. The constructor builds the actions once; several sit in both menus, so a new
 * check mark or text shows in each. Choices leave as signals, while ShowRingChoices and ShowState
 * bring the current state back in. Two notification numbers, with 0 for none, tie the notifier's
 * callbacks to what is on screen: Notify and NotifyMissed set them, and the closed handler clears
 * them.
 */
#include "ui/WakeTray.h"

#include "alarm/Notifier.h"

#include <QSystemTrayIcon>
#include <QWidget>

#include <utility>

namespace {

// A length of the ringing's menus: "5 minutes", or "Until stopped" for 0.
QString LengthText(int nMinutes)
{
    if (nMinutes == 0)
        return CWakeTray::tr("Until stopped");
    // Two source texts let 1 read as "1 minute" even when no translation is loaded, as Qt then
    // only puts the number in place of %n.
    return nMinutes == 1 ? CWakeTray::tr("%n minute", nullptr, nMinutes)
                         : CWakeTray::tr("%n minutes", nullptr, nMinutes);
}

} // namespace

CWakeTray::CWakeTray(const QIcon& icon, const QString& strAboutMenu, CNotifier& notifier, QWidget* pWindow)
    : QObject(pWindow),
      m_notifier(notifier),
      m_pIcon(new QSystemTrayIcon(icon, this)),
      m_restore(tr("&Restore")),
      m_stop(tr("St&op the alarm")),
      m_armAtLogin(tr("Arm at &login")),
      m_keepArmed(tr("&Keep armed")),
      m_twentyFourHour(tr("&24-hour clock")),
      m_gentleStart(tr("&Gentle start")),
      m_exit(tr("&Exit")),
      m_about(strAboutMenu),
      m_trayMenu(pWindow),
      m_backgroundMenu(pWindow),
      m_ringMenu(tr("Ring &for"), pWindow),
      m_snoozeMenu(tr("Snoo&ze for"), pWindow),
      m_ringGroup(this),
      m_snoozeGroup(this)
{
    for (const auto& [pAction, pszName] :
         {std::pair{&m_restore, "restoreAction"}, std::pair{&m_stop, "stopAction"},
          std::pair{&m_snooze, "snoozeAction"}, std::pair{&m_armAtLogin, "armAtLoginAction"},
          std::pair{&m_keepArmed, "keepArmedAction"}, std::pair{&m_twentyFourHour, "twentyFourHourAction"},
          std::pair{&m_gentleStart, "gentleStartAction"}, std::pair{&m_exit, "exitAction"},
          std::pair{&m_about, "aboutAction"}, std::pair{m_ringMenu.menuAction(), "ringForAction"},
          std::pair{m_snoozeMenu.menuAction(), "snoozeForAction"}})
        pAction->setObjectName(QLatin1String(pszName));
    for (QAction* pAction : {&m_armAtLogin, &m_keepArmed, &m_twentyFourHour, &m_gentleStart})
        pAction->setCheckable(true);
    AddLengths(m_ringMenu, m_ringGroup, kRingMinutes, "ringFor");
    AddLengths(m_snoozeMenu, m_snoozeGroup, kSnoozeMinutes, "snoozeFor");
    // QActionGroup sends triggered for a user's pick but not for setChecked, so ShowRingChoices
    // can set the marks without sending a choice back out.
    connect(&m_ringGroup, &QActionGroup::triggered, this,
            [this](const QAction* pAction) { emit RingMinutesChosen(pAction->data().toInt()); });
    connect(&m_snoozeGroup, &QActionGroup::triggered, this,
            [this](const QAction* pAction) { emit SnoozeMinutesChosen(pAction->data().toInt()); });
    // Needs the groups filled above. It also gives the snooze action its first text, which the
    // initializers leave empty.
    ShowRingChoices({});
    m_stop.setVisible(false);
    m_snooze.setVisible(false);
    connect(&m_restore, &QAction::triggered, this, &CWakeTray::RestoreRequested);
    connect(&m_stop, &QAction::triggered, this, &CWakeTray::StopRequested);
    connect(&m_snooze, &QAction::triggered, this, &CWakeTray::SnoozeRequested);
    connect(&m_exit, &QAction::triggered, this, &CWakeTray::ExitRequested);
    connect(&m_about, &QAction::triggered, this, &CWakeTray::AboutRequested);

    // The window managers of this platform keep their window menu to
    // themselves, so the About command lives in the background's menu.
    if (!strAboutMenu.isEmpty())
        m_backgroundMenu.addAction(&m_about);
    // Without an About entry this comes first in the menu, where QMenu hides a separator by
    // default.
    m_backgroundMenu.addSeparator();
    m_backgroundMenu.addActions({&m_armAtLogin, &m_keepArmed, &m_twentyFourHour});
    m_backgroundMenu.addSeparator();
    m_backgroundMenu.addActions({m_ringMenu.menuAction(), m_snoozeMenu.menuAction(), &m_gentleStart});

    // Shaped like any tray program's: the icon, its tip, its menu.
    m_trayMenu.addActions({&m_restore, &m_stop, &m_snooze});
    m_trayMenu.addSeparator();
    m_trayMenu.addActions({&m_armAtLogin, &m_keepArmed});
    m_trayMenu.addSeparator();
    m_trayMenu.addActions({m_ringMenu.menuAction(), m_snoozeMenu.menuAction(), &m_gentleStart});
    m_trayMenu.addSeparator();
    m_trayMenu.addAction(&m_exit);
    m_pIcon->setContextMenu(&m_trayMenu);
    for (QMenu* pMenu : {&m_trayMenu, &m_backgroundMenu})
        connect(pMenu, &QMenu::aboutToShow, this, &CWakeTray::MenuAboutToShow);
    connect(m_pIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            emit RestoreRequested();
    });

    // A button counts only for the notification now held. Its number is cleared before the signal
    // goes out, so a slot that calls Notify starts a new notification, which is not withdrawn
    // afterwards.
    m_notifier.SetActionHandler([this](std::uint32_t nId, const std::string& strKey) {
        if (nId != m_nNotification)
            return;
        // Not every desktop closes a notification when a button is pressed.
        Withdraw();
        if (strKey == "stop")
            emit StopRequested();
        else if (strKey == "snooze")
            emit SnoozeRequested();
    });
    // Forgetting a closed number makes AddToNotification and Withdraw do nothing, and the next
    // Notify passes 0 instead of a number that is gone.
    m_notifier.SetClosedHandler([this](std::uint32_t nId, CNotifier::CloseReason) {
        if (nId == m_nNotification)
            m_nNotification = 0;
        if (nId == m_nMissed)
            m_nMissed = 0;
    });
}

CWakeTray::~CWakeTray()
{
    // Both handlers capture this object, so they must be emptied before it goes.
    m_notifier.SetActionHandler({});
    m_notifier.SetClosedHandler({});
}

// The length travels as the action's data, which the group's handler and ShowRingChoices read
// back. For "ringFor" and 5 the object name is "ringFor5Action".
void CWakeTray::AddLengths(QMenu& menu, QActionGroup& group, const CMinutesChoice& choice, const char* pszName)
{
    for (const int nMinutes : choice.minutes) {
        QAction* pAction = menu.addAction(LengthText(nMinutes));
        pAction->setObjectName(QStringLiteral("%1%2Action").arg(QLatin1String(pszName)).arg(nMinutes));
        pAction->setCheckable(true);
        pAction->setData(nMinutes);
        group.addAction(pAction);
    }
}

void CWakeTray::ShowRingChoices(const CRingChoices& choices)
{
    for (const auto& [pGroup, nChosen] :
         {std::pair{&m_ringGroup, choices.nRingMinutes}, std::pair{&m_snoozeGroup, choices.nSnoozeMinutes}}) {
        // A length that is not in the menu leaves no entry checked.
        for (QAction* pAction : pGroup->actions())
            pAction->setChecked(pAction->data().toInt() == nChosen);
    }
    m_gentleStart.setChecked(choices.bGentleStart);
    m_nSnoozeMinutes = choices.nSnoozeMinutes;
    m_snooze.setText(tr("&Snooze %1 minutes").arg(m_nSnoozeMinutes));
}

void CWakeTray::ShowIcon()
{
    m_pIcon->show();
}

void CWakeTray::HideIcon()
{
    m_pIcon->hide();
}

void CWakeTray::ShowState(const QString& strTip, bool bAlarm)
{
    m_pIcon->setToolTip(strTip);
    // Stop and Snooze appear and vanish together, in step with the alarm.
    m_stop.setVisible(bAlarm);
    m_snooze.setVisible(bAlarm);
}

void CWakeTray::ShowBackgroundMenu(const QPoint& pos)
{
    m_backgroundMenu.exec(pos);
}

// Keeps the title and body so that AddToNotification can send them again with a line added. The
// held number goes along with the call, and the returned one takes its place.
void CWakeTray::Notify(const QString& strTitle, const QString& strBody)
{
    m_strTitle = strTitle;
    m_strBody = strBody;
    m_nNotification = m_notifier.Show(strTitle.toStdString(), strBody.toStdString(),
                                      {{"stop", tr("Stop").toStdString()},
                                       {"snooze", tr("Snooze %1 minutes").arg(m_nSnoozeMinutes).toStdString()}},
                                      m_nNotification);
}

void CWakeTray::NotifyMissed(const QString& strTitle, const QString& strBody)
{
    // Has its own number and no buttons, so it leaves the ringing's notification alone.
    m_nMissed = m_notifier.Show(strTitle.toStdString(), strBody.toStdString(), {}, m_nMissed);
}

void CWakeTray::AddToNotification(const QString& strLine)
{
    // The longer body is kept by Notify, so lines pile up: "A" becomes "A", "B" on two lines, and
    // the next call adds a third.
    if (m_nNotification != 0)
        Notify(m_strTitle, m_strBody + QLatin1Char('\n') + strLine);
}

void CWakeTray::Withdraw()
{
    // The number is set to 0 before the notifier is called, so a closed callback arriving during
    // the call finds no match, and a second Withdraw does nothing.
    if (m_nNotification != 0)
        m_notifier.Withdraw(std::exchange(m_nNotification, 0));
}

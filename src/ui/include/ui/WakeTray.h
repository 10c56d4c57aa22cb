#pragma once

#include "alarm/RingChoices.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <QString>

#include <cstdint>

class CNotifier;
class QIcon;
class QSystemTrayIcon;
class QWidget;

// The window's presence outside its form: the tray icon with its tip and
// menu, the background's menu with the ringing's choices in both, and the
// desktop notification of a ringing alarm. The actions are made once and named, so tests find them by name;
// what they do is the window's, told through the signals.
class CWakeTray : public QObject {
    Q_OBJECT
public:
    CWakeTray(const QIcon& icon, const QString& strAboutMenu, CNotifier& notifier, QWidget* pWindow);
    ~CWakeTray() override;

    QAction* Restore() { return &m_restore; }
    QAction* StopAlarm() { return &m_stop; }
    QAction* Snooze() { return &m_snooze; }
    QAction* ArmAtLogin() { return &m_armAtLogin; }
    QAction* KeepArmed() { return &m_keepArmed; }
    QAction* TwentyFourHour() { return &m_twentyFourHour; }
    QAction* GentleStart() { return &m_gentleStart; }
    QAction* Exit() { return &m_exit; }

    void ShowIcon();
    void HideIcon();
    // The tip, and Stop and Snooze offered while an alarm can be snoozed.
    void ShowState(const QString& strTip, bool bAlarm);
    void ShowBackgroundMenu(const QPoint& pos);
    // The lengths chosen checked in "Ring for" and "Snooze for", Gentle
    // start as chosen, and Snooze worded with the snooze's minutes.
    void ShowRingChoices(const CRingChoices& choices);

    // The alarm's notification with Stop and Snooze, shown or changed.
    void Notify(const QString& strTitle, const QString& strBody);
    // A line added to the notification shown, if one is.
    void AddToNotification(const QString& strLine);
    void Withdraw();
    // A missed alarm's notification, which stays until the user closes it.
    void NotifyMissed(const QString& strTitle, const QString& strBody);

signals:
    void RestoreRequested();
    void ExitRequested();
    void StopRequested();
    void SnoozeRequested();
    void AboutRequested();
    // A length chosen in "Ring for" (0: until stopped) or "Snooze for".
    void RingMinutesChosen(int nMinutes);
    void SnoozeMinutesChosen(int nMinutes);
    // A menu is about to show: its checks and states are brought up to date.
    void MenuAboutToShow();

private:
    // The lengths of the list as checkable items of the menu and the
    // group, each holding its minutes.
    void AddLengths(QMenu& menu, QActionGroup& group, const CMinutesChoice& choice, const char* pszName);

    CNotifier& m_notifier;
    QSystemTrayIcon* m_pIcon;
    QAction m_restore;
    QAction m_stop;
    QAction m_snooze;
    QAction m_armAtLogin;
    QAction m_keepArmed;
    QAction m_twentyFourHour;
    QAction m_gentleStart;
    QAction m_exit;
    QAction m_about;
    QMenu m_trayMenu;
    QMenu m_backgroundMenu;
    QMenu m_ringMenu;
    QMenu m_snoozeMenu;
    QActionGroup m_ringGroup; // one length checked in each
    QActionGroup m_snoozeGroup;
    int m_nSnoozeMinutes = kSnoozeMinutes.nDefault;
    std::uint32_t m_nNotification = 0; // the alarm's notification, 0 for none
    std::uint32_t m_nMissed = 0;       // the missed alarm's, 0 for none
    QString m_strTitle;                // its title and text
    QString m_strBody;
};

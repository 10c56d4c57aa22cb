#pragma once

#include "platform/Notifier.h"

#include <QDBusConnection>
#include <QObject>

#include <set>

// Notifications through the desktop's notification service on D-Bus
// (org.freedesktop.Notifications), as "Dozemark" with the dozemark icon,
// critical and without expiry. Show waits for the service at most
// kCallTimeoutMs, so a missing or hung service costs the caller little; then
// it returns 0 and prints a warning, once per process. Withdraw does not wait
// at all. The body is escaped when the service reads it as markup.
// Notifications still shown when this object goes stay on the desktop.
class CDBusNotifier : public QObject, public CNotifier {
    Q_OBJECT

public:
    static constexpr int kCallTimeoutMs = 500;

    // bus: the session bus unless given.
    explicit CDBusNotifier(QDBusConnection bus = QDBusConnection::sessionBus());

    std::uint32_t Show(const QString& strTitle, const QString& strBody, const QList<CAction>& actions) override;
    void Withdraw(std::uint32_t nId) override;
    void SetActionHandler(CActionHandler onAction) override;
    void SetClosedHandler(CClosedHandler onClosed) override;

private slots:
    void OnActionInvoked(uint nId, const QString& strKey);
    void OnNotificationClosed(uint nId, uint nReason);

private:
    QDBusConnection m_bus;
    std::set<std::uint32_t> m_shown;
    CActionHandler m_onAction;
    CClosedHandler m_onClosed;
};

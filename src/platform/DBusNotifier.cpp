/*
 * Shows desktop notifications over D-Bus and passes the user's answers back through two handlers.
 * Show asks the service what it supports, sends the message and keeps the returned id in m_shown.
 * Withdraw and both signal slots ignore an id that is not in that set, because the service's
 * signals can concern other programs' notifications. An id leaves the set only when
 * NotificationClosed arrives for it.
 */
#include "platform/DBusNotifier.h"

#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
const char kInterface[] = "org.freedesktop.Notifications";
constexpr uchar kUrgencyCritical = 2;

QDBusMessage MethodCall(const char* pszMethod)
{
    return QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                                          QLatin1String(pszMethod));
}

// A missing service is normal on some desktops: say so once, not at every alarm.
void WarnOnce(const QString& strWhy)
{
    // exchange returns the previous value, so only the first caller prints, whichever thread it is
    // on; later reasons are dropped.
    static std::atomic<bool> bWarned{false};
    if (!bWarned.exchange(true))
        qWarning("Dozemark: desktop notifications cannot be shown: %s", qUtf8Printable(strWhy));
}

CNotifier::CloseReason Reason(uint nReason)
{
    switch (nReason) {
    case 1: return CNotifier::CloseReason::Expired;
    case 2: return CNotifier::CloseReason::Dismissed;
    case 3: return CNotifier::CloseReason::Withdrawn;
    default: return CNotifier::CloseReason::Other;
    }
}

} // namespace

// The slots are named as text and matched at run time, so their parameter types must stay in step
// with the signals' arguments.
CDBusNotifier::CDBusNotifier(QDBusConnection bus) : m_bus(std::move(bus))
{
    // Matched by the service's name, so a service that starts later is heard too.
    m_bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                  QStringLiteral("ActionInvoked"), this, SLOT(OnActionInvoked(uint,QString)));
    m_bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                  QStringLiteral("NotificationClosed"), this, SLOT(OnNotificationClosed(uint,uint)));
}

std::uint32_t CDBusNotifier::Show(const QString& strTitle, const QString& strBody, const QList<CAction>& actions)
{
    if (!m_bus.isConnected()) {
        WarnOnce(QStringLiteral("there is no session bus."));
        return 0;
    }
    // Both calls share one time limit.
    const QDeadlineTimer deadline(kCallTimeoutMs);
    const QDBusMessage capabilities = m_bus.call(MethodCall("GetCapabilities"), QDBus::Block, kCallTimeoutMs);
    if (capabilities.type() != QDBusMessage::ReplyMessage) {
        WarnOnce(capabilities.errorMessage());
        return 0;
    }
    // A reply without arguments gives an empty list here, and the body is then sent unescaped as
    // plain text.
    const bool bMarkup = capabilities.arguments().value(0).toStringList().contains(QLatin1String("body-markup"));

    // The list is flat: key, label, key, label.
    QStringList actionList;
    for (const CAction& action : actions)
        actionList << action.strKey << action.strLabel;
    QDBusMessage notify = MethodCall("Notify");
    // The C++ types form the call's D-Bus signature, so uint(0), the uchar urgency and the int 0
    // must keep theirs. The first 0 replaces no earlier notification, the last one means no
    // expiry.
    notify << QStringLiteral("Dozemark") << uint(0) << QStringLiteral("dozemark") << strTitle
           << (bMarkup ? strBody.toHtmlEscaped() : strBody) << actionList
           << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(kUrgencyCritical)}} << 0;
    // If the first call took 120 ms, 380 are left for this one. The floor of 1 keeps a spent
    // deadline from passing 0.
    const int nLeftMs = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
    const QDBusMessage reply = m_bus.call(notify, QDBus::Block, nLeftMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        WarnOnce(reply.errorMessage());
        return 0;
    }
    const std::uint32_t nId = reply.arguments().value(0).toUInt();
    if (nId != 0)
        m_shown.insert(nId);
    return nId;
}

void CDBusNotifier::Withdraw(std::uint32_t nId)
{
    if (!m_shown.count(nId))
        return;
    QDBusMessage close = MethodCall("CloseNotification");
    close << uint(nId);
    // The service answers with NotificationClosed; nothing waits for its reply.
    m_bus.send(close);
}

void CDBusNotifier::SetActionHandler(CActionHandler onAction)
{
    m_onAction = std::move(onAction);
}

void CDBusNotifier::SetClosedHandler(CClosedHandler onClosed)
{
    m_onClosed = std::move(onClosed);
}

void CDBusNotifier::OnActionInvoked(uint nId, const QString& strKey)
{
    if (m_onAction && m_shown.count(nId))
        m_onAction(nId, strKey);
}

void CDBusNotifier::OnNotificationClosed(uint nId, uint nReason)
{
    // The id is erased before the handler runs, so a Withdraw from inside it does nothing, and a
    // repeated signal is not reported twice.
    if (m_shown.erase(nId) && m_onClosed)
        m_onClosed(nId, Reason(nReason));
}

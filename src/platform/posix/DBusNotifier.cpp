#include "platform/DBusNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <utility>
#include <vector>

namespace {

const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
const char kInterface[] = "org.freedesktop.Notifications";
constexpr uchar kUrgencyCritical = 2;

// A call to the service's well-known name, or to strOwner, one unique name.
QDBusMessage MethodCall(const char* pszMethod, const QString& strOwner = QLatin1String(kService))
{
    return QDBusMessage::createMethodCall(strOwner, QLatin1String(kPath), QLatin1String(kInterface),
                                          QLatin1String(pszMethod));
}

// A missing service is normal on some desktops: say so once, not at every alarm.
void WarnOnce(const QString& strWhy)
{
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

// The body without the characters markup is made of, in look-alikes that
// read the same whether the service takes the body as markup or as text.
QString WithoutMarkupCharacters(QString strBody)
{
    return strBody.replace(QLatin1Char('&'), QChar(0xFF06))
        .replace(QLatin1Char('<'), QChar(0x2039))
        .replace(QLatin1Char('>'), QChar(0x203A));
}

} // namespace

CDBusNotifier::CDBusNotifier(QDBusConnection bus) : m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    // Matched by the service's name, so a service that starts later is heard too.
    m_bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                  QStringLiteral("ActionInvoked"), this, SLOT(OnActionInvoked(uint, QString)));
    m_bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                  QStringLiteral("NotificationClosed"), this, SLOT(OnNotificationClosed(uint, uint)));
    auto* pWatcher = new QDBusServiceWatcher(QLatin1String(kService), m_bus, QDBusServiceWatcher::WatchForOwnerChange,
                                             this);
    connect(pWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &CDBusNotifier::OnServiceOwnerChanged);
    // Asked early, so that the answer is in by the first notification.
    AskCapabilities();
}

std::uint32_t CDBusNotifier::Show(const std::string& strTitle, const std::string& strBody,
                                  const std::vector<CAction>& actions, std::uint32_t nReplaces)
{
    if (!m_bus.isConnected()) {
        WarnOnce(QStringLiteral("there is no session bus."));
        return 0;
    }
    if (m_markup == Markup::Unknown && !m_bAskingCapabilities)
        AskCapabilities();
    CContent content{QString::fromStdString(strTitle), QString::fromStdString(strBody), actions};
    const auto it = m_notes.find(nReplaces);
    if (it != m_notes.end() && !it->second.bWithdrawn) {
        CNote& note = it->second;
        // Without the service's id the replacement cannot be addressed yet.
        if (note.bAsked)
            note.waiting = std::move(content);
        else
            SendNotify(nReplaces, note, content);
        return nReplaces;
    }
    do
        ++m_nLastId;
    while (m_nLastId == 0 || m_notes.count(m_nLastId));
    SendNotify(m_nLastId, m_notes[m_nLastId], content);
    return m_nLastId;
}

void CDBusNotifier::Withdraw(std::uint32_t nId)
{
    const auto it = m_notes.find(nId);
    if (it == m_notes.end() || it->second.bWithdrawn)
        return;
    CNote& note = it->second;
    note.bWithdrawn = true;
    note.waiting.reset();
    // It stays known until the service reports it closed.
    if (!note.bAsked)
        SendClose(note);
}

void CDBusNotifier::SetActionHandler(CActionHandler onAction)
{
    m_onAction = std::move(onAction);
}

void CDBusNotifier::SetClosedHandler(CClosedHandler onClosed)
{
    m_onClosed = std::move(onClosed);
}

void CDBusNotifier::OnActionInvoked(uint nServiceId, const QString& strKey)
{
    const auto it = m_byServiceId.find(nServiceId);
    if (m_onAction && it != m_byServiceId.end())
        m_onAction(it->second, strKey.toStdString());
}

void CDBusNotifier::OnNotificationClosed(uint nServiceId, uint nReason)
{
    const auto it = m_byServiceId.find(nServiceId);
    if (it == m_byServiceId.end())
        return;
    const std::uint32_t nId = it->second;
    CNote& note = m_notes.at(nId);
    Unmap(note);
    // A new text on its way shows the notification again.
    if (!note.bAsked)
        Forget(nId, Reason(nReason));
}

void CDBusNotifier::OnServiceOwnerChanged(const QString&, const QString&, const QString& strNewOwner)
{
    // Another service may read markup differently.
    m_markup = Markup::Unknown;
    if (!strNewOwner.isEmpty())
        AskCapabilities();
    // What the service that went showed is gone with it, and its ids mean
    // nothing to the next one.
    std::vector<std::uint32_t> gone;
    for (auto& [nId, note] : m_notes) {
        if (note.nServiceId == 0)
            continue;
        Unmap(note);
        // A call on its way is settled by its reply.
        if (!note.bAsked)
            gone.push_back(nId);
    }
    for (const std::uint32_t nId : gone)
        Forget(nId, CloseReason::Other);
}

void CDBusNotifier::AskCapabilities()
{
    m_bAskingCapabilities = true;
    auto* pCall = new QDBusPendingCallWatcher(m_bus.asyncCall(MethodCall("GetCapabilities"), kCallTimeoutMs), this);
    connect(pCall, &QDBusPendingCallWatcher::finished, this, &CDBusNotifier::OnCapabilities);
}

void CDBusNotifier::OnCapabilities(QDBusPendingCallWatcher* pCall)
{
    pCall->deleteLater();
    m_bAskingCapabilities = false;
    // A failure leaves what is known: it may come from a service already
    // gone, after its successor answered. The failure of Notify is the one
    // worth a warning.
    const QDBusPendingReply<QStringList> reply = *pCall;
    if (reply.isValid())
        m_markup = reply.value().contains(QLatin1String("body-markup")) ? Markup::Read : Markup::NotRead;
}

void CDBusNotifier::SendNotify(std::uint32_t nId, CNote& note, const CContent& content)
{
    QStringList actionList;
    for (const CAction& action : content.actions)
        actionList << QString::fromStdString(action.strKey) << QString::fromStdString(action.strLabel);
    QString strBody = content.strBody;
    if (m_markup == Markup::Read)
        strBody = strBody.toHtmlEscaped();
    else if (m_markup == Markup::Unknown)
        strBody = WithoutMarkupCharacters(strBody);
    QDBusMessage notify = MethodCall("Notify");
    notify << QStringLiteral("Dozemark") << uint(note.nServiceId) << QStringLiteral("dozemark") << content.strTitle
           << strBody << actionList << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(kUrgencyCritical)}}
           << 0;
    note.bAsked = true;
    auto* pCall = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, kCallTimeoutMs), this);
    connect(pCall, &QDBusPendingCallWatcher::finished, this,
            [this, nId](QDBusPendingCallWatcher* pFinished) { OnNotifyReply(nId, pFinished); });
}

void CDBusNotifier::OnNotifyReply(std::uint32_t nId, QDBusPendingCallWatcher* pCall)
{
    pCall->deleteLater();
    CNote& note = m_notes.at(nId);
    note.bAsked = false;
    const QDBusPendingReply<uint> reply = *pCall;
    if (!reply.isValid()) {
        WarnOnce(reply.error().message());
    } else if (reply.value() != 0) {
        Unmap(note);
        note.nServiceId = reply.value();
        note.strOwner = reply.reply().service();
        m_byServiceId[note.nServiceId] = nId;
    }
    // Failed, and no earlier text of it is on the desktop.
    if (note.nServiceId == 0) {
        Forget(nId, CloseReason::Other);
        return;
    }
    if (note.bWithdrawn)
        SendClose(note);
    else if (note.waiting)
        SendNotify(nId, note, *std::exchange(note.waiting, std::nullopt));
}

void CDBusNotifier::Unmap(CNote& note)
{
    m_byServiceId.erase(note.nServiceId);
    note.nServiceId = 0;
    note.strOwner.clear();
}

void CDBusNotifier::SendClose(const CNote& note)
{
    // To the service that gave the id, not to one that took its place.
    QDBusMessage close = MethodCall("CloseNotification", note.strOwner);
    close << uint(note.nServiceId);
    // The service answers with NotificationClosed; nothing waits for its reply.
    m_bus.send(close);
}

void CDBusNotifier::Forget(std::uint32_t nId, CloseReason reason)
{
    const auto it = m_notes.find(nId);
    if (it == m_notes.end())
        return;
    Unmap(it->second);
    m_notes.erase(it);
    if (m_onClosed)
        m_onClosed(nId, reason);
}

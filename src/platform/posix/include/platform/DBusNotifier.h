#pragma once

#include "alarm/Notifier.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <map>
#include <optional>

class QDBusPendingCallWatcher;

// Notifications through the desktop's notification service on D-Bus
// (org.freedesktop.Notifications), as "Dozemark" with the dozemark icon,
// critical and without expiry. No call waits for the service: Show hands
// out an id of this notifier's own at once and learns the service's id from
// the reply. What is asked of a notification before that reply (a
// withdrawal, a new text) is done once it comes, the latest text winning.
// A call the service does not answer within kCallTimeoutMs fails; a failure
// prints a warning, once per process. Every id handed out is reported
// closed once: with the service's reason, or Other when it could not be
// shown or the service went away.
// The service's capabilities are asked for at the start and whenever a
// service takes the name. A service that reads bodies as markup gets the
// body escaped; until the answer is in, '<', '>' and '&' in the body are
// sent as the look-alikes '‹', '›' and '＆', which either kind of service
// shows as text.
// Notifications still shown when this object goes stay on the desktop.
class CDBusNotifier : public QObject, public CNotifier {
    Q_OBJECT

public:
    static constexpr int kCallTimeoutMs = 5000;

    // bus: the session bus unless given.
    explicit CDBusNotifier(QDBusConnection bus = QDBusConnection::sessionBus());

    std::uint32_t Show(const std::string& strTitle, const std::string& strBody, const std::vector<CAction>& actions,
                       std::uint32_t nReplaces = 0) override;
    void Withdraw(std::uint32_t nId) override;
    void SetActionHandler(CActionHandler onAction) override;
    void SetClosedHandler(CClosedHandler onClosed) override;

private slots:
    void OnActionInvoked(uint nServiceId, const QString& strKey);
    void OnNotificationClosed(uint nServiceId, uint nReason);
    void OnServiceOwnerChanged(const QString& strService, const QString& strOldOwner, const QString& strNewOwner);

private:
    // What a notification shows.
    struct CContent {
        QString strTitle;
        QString strBody;
        std::vector<CAction> actions;
    };
    // A notification handed out and not yet reported closed.
    struct CNote {
        // The service's id, 0 until a reply brought it, and the unique bus
        // name of the service that gave it.
        std::uint32_t nServiceId = 0;
        QString strOwner;
        // A Notify call is on its way; only one at a time.
        bool bAsked = false;
        // The text to send once the call on its way is answered.
        std::optional<CContent> waiting;
        // Withdrawn by the caller: closed as soon as its service id is known.
        bool bWithdrawn = false;
    };
    enum class Markup { Unknown, Read, NotRead };

    void AskCapabilities();
    void OnCapabilities(QDBusPendingCallWatcher* pCall);
    void SendNotify(std::uint32_t nId, CNote& note, const CContent& content);
    void OnNotifyReply(std::uint32_t nId, QDBusPendingCallWatcher* pCall);
    // The note no longer has a service id.
    void Unmap(CNote& note);
    void SendClose(const CNote& note);
    // Forgets the notification nId and reports it closed.
    void Forget(std::uint32_t nId, CloseReason reason);

    QDBusConnection m_bus;
    Markup m_markup = Markup::Unknown;
    bool m_bAskingCapabilities = false;
    std::uint32_t m_nLastId = 0;
    std::map<std::uint32_t, CNote> m_notes;
    // The service's ids of m_notes, to this notifier's own.
    std::map<std::uint32_t, std::uint32_t> m_byServiceId;
    CActionHandler m_onAction;
    CClosedHandler m_onClosed;
};

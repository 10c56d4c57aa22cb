#pragma once

#include "platform/StartMessage.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// This process's command line and working folder.
CStartCommand CurrentStartCommand(int argc, char* argv[]);

// One Dozemark per user. The first start holds an exclusive lock on a file
// for its whole life and listens on a local socket beside it; a later start
// hands its command over through the socket and ends. The kernel drops the
// lock when the first ends, even by a crash, so exactly one start holds it,
// and a socket left behind by a crash is replaced by the next first.
// Needs a QCoreApplication; the first receives commands from its event loop.
class CSingleInstance {
public:
    enum class EClaim {
        // This is the only one: the caller goes on and runs its event loop.
        First,
        // The running one acknowledged the command: the caller ends with 0.
        HandedOver,
        // One runs but did not take the command in time (ErrorString() gives
        // the last try's reason, as "no acknowledgement in time"), or the
        // lock file cannot be opened (ErrorString() names it). The command
        // was not acted on.
        Failed,
    };

    // The largest command message, in bytes, that is handed over.
    static constexpr qsizetype kMaxMessage = kMaxStartPayload;
    // How long a connection to the first may stay before its whole message
    // has come; then it is dropped.
    static constexpr int kReadTimeoutMs = 1000;
    // Connections the first keeps at once; more are dropped at once, so that
    // a flood of them cannot use up its files.
    static constexpr int kMaxConnections = 8;

    // The lock "dozemark-<uid>.lock" and the socket "dozemark-<uid>.sock" go
    // into strFolder, which must be closed to other users.
    explicit CSingleInstance(const QString& strFolder);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // The user's own folder for the lock and the socket: $XDG_RUNTIME_DIR,
    // else "dozemark-<uid>" in the temporary folder, made with mode 0700 if
    // missing. Either must be a real folder (not a symbolic link) of this
    // user's, closed to others; else empty, with the reason in strError.
    static QString UserFolder(QString& strError);

    // Becomes the first, or hands the command to the running first and waits
    // for its acknowledgement, retrying until nTimeoutMs: a first that dies on
    // the way leaves the place to this start. Call once.
    EClaim Claim(const CStartCommand& command, int nTimeoutMs = 3000);
    QString ErrorString() const;

    // Where the first's received commands go, one at a time from the event
    // loop, in the order they came. Commands that came before a receiver was
    // set wait for it.
    void SetReceiver(std::function<void(const CStartCommand&)> receiver);

private:
    bool HandOver(const QByteArray& message, int nTimeoutMs);
    void Listen();
    void Accept(QLocalSocket* pSocket);
    void Receive(const CStartCommand& command);
    void ScheduleDelivery();
    void Deliver();

    QString m_strLockPath;
    QString m_strSocketPath;
    int m_nLockFd = -1;
    std::unique_ptr<QLocalServer> m_pServer;
    int m_nConnections = 0;
    QString m_strError;
    std::function<void(const CStartCommand&)> m_receiver;
    QList<CStartCommand> m_pending;
    bool m_bDelivering = false;
};

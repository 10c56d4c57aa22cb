#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

// A later start hands its command over as one message (StartMessage.h). The
// first answers a whole message with the acknowledgement and closes;
// anything else it drops without an answer.

namespace {

const QByteArray kAck = QByteArrayLiteral("DZOK");
// The pause before a later start tries the lock and the socket again.
constexpr int kRetryPauseMs = 20;

int RemainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// One connection to the first: reads one message within the read timeout,
// acknowledges it, and passes the command on once the acknowledgement went
// out, so that a start that gave up waiting is not acted on.
class CHandOverConnection : public QObject {
public:
    CHandOverConnection(QLocalSocket* pSocket, std::function<void(const CStartCommand&)> onCommand)
        : QObject(pSocket), m_pSocket(pSocket), m_onCommand(std::move(onCommand))
    {
        // Bounds what the socket reads ahead of us.
        pSocket->setReadBufferSize(kStartMessageHeader + CSingleInstance::kMaxMessage + 1);
        connect(pSocket, &QLocalSocket::readyRead, this, [this] { Read(); });
        connect(pSocket, &QLocalSocket::bytesWritten, this, [this] { Acknowledged(); });
        QTimer::singleShot(CSingleInstance::kReadTimeoutMs, this, [this] { Drop(); });
    }

private:
    void Read()
    {
        if (m_bAnswered)
            return;
        m_buffer += m_pSocket->read(kStartMessageHeader + CSingleInstance::kMaxMessage + 1 - m_buffer.size());
        switch (ParseStartMessage(m_buffer, m_command)) {
        case EStartMessage::Incomplete: break;
        case EStartMessage::Bad: Drop(); break;
        case EStartMessage::Complete:
            m_bAnswered = true;
            m_pSocket->write(kAck);
            break;
        }
    }

    void Acknowledged()
    {
        if (m_pSocket->bytesToWrite() > 0)
            return;
        m_onCommand(m_command);
        m_pSocket->disconnectFromServer();
        m_pSocket->deleteLater();
    }

    void Drop()
    {
        m_pSocket->abort();
        m_pSocket->deleteLater();
    }

    QLocalSocket* m_pSocket;
    std::function<void(const CStartCommand&)> m_onCommand;
    QByteArray m_buffer;
    bool m_bAnswered = false;
    CStartCommand m_command;
};

// A real folder, not a symbolic link, of this user's, closed to others.
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat info {};
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
           && (info.st_mode & 077) == 0;
}

QString UserFileName(const QString& strFolder, const char* pszSuffix)
{
    return QStringLiteral("%1/dozemark-%2.%3").arg(strFolder).arg(geteuid()).arg(QLatin1String(pszSuffix));
}

} // namespace

CStartCommand CurrentStartCommand(int argc, char* argv[])
{
    CStartCommand command;
    for (int i = 0; i < argc; ++i)
        command.args.append(QByteArray(argv[i]));
    // A path can be longer than any fixed buffer; grow until it fits.
    QByteArray buffer(256, '\0');
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return command;
        buffer.resize(buffer.size() * 2);
    }
    command.workingDir = QByteArray(buffer.constData());
    return command;
}

CSingleInstance::CSingleInstance(const QString& strFolder)
    : m_strLockPath(UserFileName(strFolder, "lock")), m_strSocketPath(UserFileName(strFolder, "sock"))
{
}

CSingleInstance::~CSingleInstance()
{
    // The socket goes while the lock is still held, so that it is never a
    // later first's socket that is removed. The lock file stays: removing it
    // would let a start that opened it lock a file nobody else sees.
    m_pServer.reset();
    if (m_nLockFd >= 0)
        close(m_nLockFd);
}

QString CSingleInstance::UserFolder(QString& strError)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && IsPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    const QString strFolder = QStringLiteral("%1/dozemark-%2").arg(QDir::tempPath()).arg(geteuid());
    const QByteArray folder = QFile::encodeName(strFolder);
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        strError = QStringLiteral("Cannot make the folder %1: %2").arg(strFolder, qt_error_string(errno));
        return {};
    }
    if (!IsPrivateFolder(folder)) {
        strError = QStringLiteral("%1 is not a folder of this user's closed to others.").arg(strFolder);
        return {};
    }
    return strFolder;
}

CSingleInstance::EClaim CSingleInstance::Claim(const CStartCommand& command, int nTimeoutMs)
{
    const QDeadlineTimer deadline(nTimeoutMs);
    m_nLockFd = open(QFile::encodeName(m_strLockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_nLockFd < 0) {
        m_strError = QStringLiteral("Cannot open %1: %2").arg(m_strLockPath, qt_error_string(errno));
        return EClaim::Failed;
    }
    const QByteArray message = EncodeStartMessage(command);
    for (;;) {
        if (flock(m_nLockFd, LOCK_EX | LOCK_NB) == 0) {
            Listen();
            return EClaim::First;
        }
        if (errno != EWOULDBLOCK) {
            m_strError = QStringLiteral("Cannot lock %1: %2").arg(m_strLockPath, qt_error_string(errno));
            return EClaim::Failed;
        }
        if (message.isEmpty()) {
            m_strError = QStringLiteral("the command line is too long to hand over");
            return EClaim::Failed;
        }
        if (HandOver(message, RemainingMs(deadline)))
            return EClaim::HandedOver;
        // The last try's reason stands.
        if (deadline.hasExpired())
            return EClaim::Failed;
        // The first may be starting and not listen yet, or may have just died.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kRetryPauseMs, RemainingMs(deadline))));
    }
}

QString CSingleInstance::ErrorString() const
{
    return m_strError;
}

void CSingleInstance::SetReceiver(std::function<void(const CStartCommand&)> receiver)
{
    m_receiver = std::move(receiver);
    ScheduleDelivery();
}

bool CSingleInstance::HandOver(const QByteArray& message, int nTimeoutMs)
{
    const QDeadlineTimer deadline(nTimeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_strSocketPath);
    if (!socket.waitForConnected(RemainingMs(deadline))) {
        m_strError = socket.errorString();
        return false;
    }
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(RemainingMs(deadline))) {
            m_strError = socket.errorString();
            return false;
        }
    }
    QByteArray reply;
    while (reply.size() < kAck.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(RemainingMs(deadline))) {
            m_strError = socket.error() == QLocalSocket::SocketTimeoutError
                             ? QStringLiteral("no acknowledgement in time")
                             : socket.errorString();
            return false;
        }
        reply += socket.read(kAck.size() - reply.size());
    }
    if (reply != kAck) {
        m_strError = QStringLiteral("a wrong acknowledgement");
        return false;
    }
    return true;
}

void CSingleInstance::Listen()
{
    m_pServer = std::make_unique<QLocalServer>();
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a first that crashed: nobody answers on it.
    QLocalServer::removeServer(m_strSocketPath);
    if (!m_pServer->listen(m_strSocketPath)) {
        // The lock still makes this the only one; later starts report that
        // it does not answer.
        qWarning("Dozemark cannot listen for later starts on %s: %s", qPrintable(m_strSocketPath),
                 qPrintable(m_pServer->errorString()));
        return;
    }
    QObject::connect(m_pServer.get(), &QLocalServer::newConnection, m_pServer.get(), [this] {
        while (QLocalSocket* pSocket = m_pServer->nextPendingConnection())
            Accept(pSocket);
    });
}

void CSingleInstance::Accept(QLocalSocket* pSocket)
{
    QObject::connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
    if (m_nConnections >= CSingleInstance::kMaxConnections) {
        pSocket->abort();
        pSocket->deleteLater();
        return;
    }
    ++m_nConnections;
    QObject::connect(pSocket, &QObject::destroyed, m_pServer.get(), [this] { --m_nConnections; });
    new CHandOverConnection(pSocket, [this](const CStartCommand& command) { Receive(command); });
}

void CSingleInstance::Receive(const CStartCommand& command)
{
    m_pending.append(command);
    ScheduleDelivery();
}

void CSingleInstance::ScheduleDelivery()
{
    // Delivered from an event of its own, outside the socket's handlers,
    // whatever the receiver does.
    if (m_receiver && !m_pending.isEmpty() && m_pServer)
        QTimer::singleShot(0, m_pServer.get(), [this] { Deliver(); });
}

void CSingleInstance::Deliver()
{
    // A receiver that runs an event loop of its own (a message box, say)
    // gets the commands that come meanwhile after it returns.
    if (m_bDelivering)
        return;
    m_bDelivering = true;
    while (m_receiver && !m_pending.isEmpty())
        m_receiver(m_pending.takeFirst());
    m_bDelivering = false;
}

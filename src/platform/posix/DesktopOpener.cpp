#include "platform/DesktopOpener.h"

#include "platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const char kCdPlayerName[] = "dozemark-cdplayer";

bool IsWebAddress(const QString& strTarget)
{
    return strTarget.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
           || strTarget.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

// The path's bytes, made absolute with the current folder's bytes.
QByteArray AbsolutePath(const std::string& strPath)
{
    QByteArray path = QByteArray::fromStdString(strPath);
    if (!path.startsWith('/'))
        path = QByteArray::fromStdString(std::filesystem::current_path().native()) + '/' + path;
    return path;
}

// The absolute path's bytes, unchanged, with everything but the unreserved
// characters and "/" percent-encoded.
QByteArray FileUrl(const std::string& strPath)
{
    return "file://" + AbsolutePath(strPath).toPercentEncoding("/");
}

// Processes being watched, or let go while still running: kept here, never
// deleted while they run, so that nothing ever kills them.
std::set<QProcess*>& LiveProcesses()
{
    static std::set<QProcess*> processes;
    return processes;
}

// A watched opening's verdict: the first one told is passed on from the
// event loop, any later one is dropped.
class CVerdictOnce {
public:
    explicit CVerdictOnce(COpener::CVerdict onVerdict) : m_onVerdict(std::move(onVerdict)) {}

    bool IsTold() const { return !m_onVerdict; }

    void Tell(const QString& strFailure)
    {
        if (!m_onVerdict)
            return;
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [onVerdict = m_onVerdict, strWhy = strFailure.toStdString()] { onVerdict(strWhy); });
        m_onVerdict = nullptr;
    }

private:
    COpener::CVerdict m_onVerdict;
};

using CVerdictPtr = std::shared_ptr<CVerdictOnce>;

// How a watched program ended within its watch, as waitpid tells its
// status; nothing when it still ran when the watch ended.
using CProgramEnd = std::optional<int>;
using COnEnd = std::function<void(CProgramEnd)>;

// Reads exactly nSize bytes; false at the end or on an error.
bool ReadAll(int fd, void* pData, std::size_t nSize)
{
    ssize_t nRead;
    while ((nRead = ::read(fd, pData, nSize)) < 0 && errno == EINTR) {
    }
    return nRead == static_cast<ssize_t>(nSize);
}

// Starts the program with the arguments' bytes as they are, in a session of
// its own and not as a child of this process, so that it is never ended
// with it. 0 once it runs, else why it could not start (an errno value).
//
// The process between the two, the program's parent, tells how the start
// went and, with onEnd, watches the program for nWatchMs: then onEnd is
// told from the event loop how the program ended by then, or that it still
// runs, and the process between ends, letting the program go on alone.
int SpawnDetached(const QByteArrayList& args, const QByteArray& workDir, int nWatchMs = 0, COnEnd onEnd = {})
{
    const QByteArray program = QFile::encodeName(QStandardPaths::findExecutable(QFile::decodeName(args.front())));
    if (program.isEmpty())
        return ENOENT;
    std::vector<char*> argv;
    for (const QByteArray& arg : args)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);
    const bool bWatch = static_cast<bool>(onEnd);

    // The process between writes the start's errno, then, watching, whether
    // the program ended and its status.
    int reportPipe[2];
    if (::pipe2(reportPipe, O_CLOEXEC) != 0)
        return errno;
    // Between fork and exec, and in the process between, only
    // async-signal-safe calls.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        int execPipe[2];
        int nError = ::pipe2(execPipe, O_CLOEXEC) == 0 ? 0 : errno;
        pid_t player = -1;
        if (nError == 0 && (player = ::fork()) == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            struct sigaction defaultAction {};
            defaultAction.sa_handler = SIG_DFL;
            ::sigaction(SIGPIPE, &defaultAction, nullptr);
            // Descriptors this program left inheritable (a sound device)
            // are not the player's; the pipes close on exec anyway.
            ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            if (workDir.isEmpty() || ::chdir(workDir.constData()) == 0)
                ::execv(program.constData(), argv.data());
            const int nExecError = errno;
            (void)!::write(execPipe[1], &nExecError, sizeof nExecError);
            ::_exit(127);
        }
        if (nError == 0) {
            if (player < 0)
                nError = errno;
            ::close(execPipe[1]);
            // Nothing comes through the pipe once the program runs.
            if (player > 0 && !ReadAll(execPipe[0], &nError, sizeof nError))
                nError = 0;
            ::close(execPipe[0]);
        }
        (void)!::write(reportPipe[1], &nError, sizeof nError);
        if (nError == 0 && bWatch) {
            int end[2] = {0, 0}; // ended, status
            timespec until{};
            ::clock_gettime(CLOCK_MONOTONIC, &until);
            until.tv_sec += nWatchMs / 1000;
            until.tv_nsec += (nWatchMs % 1000) * 1000000L;
            if (until.tv_nsec >= 1000000000L) {
                until.tv_nsec -= 1000000000L;
                ++until.tv_sec;
            }
            for (;;) {
                const pid_t ended = ::waitpid(player, &end[1], WNOHANG);
                if (ended == player || (ended < 0 && errno != EINTR)) {
                    end[0] = ended == player;
                    break;
                }
                timespec now{};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                if (now.tv_sec > until.tv_sec || (now.tv_sec == until.tv_sec && now.tv_nsec >= until.tv_nsec))
                    break;
                const timespec step{0, 10000000L};
                ::nanosleep(&step, nullptr);
            }
            (void)!::write(reportPipe[1], end, sizeof end);
        }
        ::_exit(0);
    }
    ::close(reportPipe[1]);
    int nError = pid < 0 ? errno : 0;
    // The process between tells the start at once; it ends then unless it
    // watches.
    if (pid > 0 && !ReadAll(reportPipe[0], &nError, sizeof nError))
        nError = ECHILD;
    if (pid < 0 || nError != 0 || !bWatch) {
        ::close(reportPipe[0]);
        if (pid > 0)
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        return nError;
    }
    auto* pNotifier = new QSocketNotifier(reportPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(pNotifier, &QSocketNotifier::activated, pNotifier, [pNotifier, pid, onEnd] {
        int end[2] = {0, 0};
        // Without its account, the process between was ended from outside:
        // nothing says that the program has.
        const bool bTold = ReadAll(static_cast<int>(pNotifier->socket()), end, sizeof end);
        pNotifier->setEnabled(false);
        ::close(static_cast<int>(pNotifier->socket()));
        pNotifier->deleteLater();
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        onEnd(bTold && end[0] ? CProgramEnd(end[1]) : std::nullopt);
    });
    return 0;
}

// The file's kind, or why it cannot be reached. Only a regular file's
// content is looked at, so a FIFO or a device is never read.
std::optional<QString> FileMimeType(const std::string& strPath, QString& strFailure)
{
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        strFailure = errno == ENOENT ? CDesktopOpener::tr("The file does not exist.")
                                     : CDesktopOpener::tr("The file cannot be reached: %1.")
                                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    const QString strName = QFile::decodeName(QByteArray::fromStdString(strPath));
    struct stat status {};
    const QMimeDatabase db;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return db.mimeTypeForFile(strName, QMimeDatabase::MatchExtension).name();
    }
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return db.mimeTypeForFileNameAndData(strName, &file).name();
}

// Why a watched program failed, by how it ended; empty when it did not:
// it ended with 0 or still runs.
QString EndFailure(const QString& strProgram, CProgramEnd end)
{
    if (!end || (WIFEXITED(*end) && WEXITSTATUS(*end) == 0))
        return {};
    if (WIFSIGNALED(*end))
        return CDesktopOpener::tr("The program %1 stopped unexpectedly right after it started (%2).")
            .arg(strProgram, QString::fromLocal8Bit(::strsignal(WTERMSIG(*end))));
    return CDesktopOpener::tr("The program %1 failed right after it started (exit status %2).")
        .arg(strProgram)
        .arg(WEXITSTATUS(*end));
}

// Starts the program of xdg-mime's answer for the file and watches it until
// the deadline; tells the verdict.
void StartAssociated(const QByteArray& answer, const std::string& strPath, const QDeadlineTimer& deadline,
                     const CVerdictPtr& pVerdict)
{
    const QStringList dirs = DesktopEntryDirs(qEnvironmentVariable("XDG_DATA_HOME"),
                                              qEnvironmentVariable("XDG_DATA_DIRS"), QDir::homePath());
    const std::optional<CDesktopEntry> entry = FindDesktopEntry(answer, dirs);
    const std::optional<QByteArrayList> args = entry ? ExecArguments(*entry, AbsolutePath(strPath), FileUrl(strPath))
                                                     : std::nullopt;
    if (!args) {
        pVerdict->Tell(CDesktopOpener::tr("No program is associated with this kind of file."));
        return;
    }
    const QString strProgram = QString::fromUtf8(args->front());
    const int nWatchMs = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
    const auto onEnd = [pVerdict, strProgram](CProgramEnd end) { pVerdict->Tell(EndFailure(strProgram, end)); };
    if (SpawnDetached(*args, entry->workDir, nWatchMs, onEnd) != 0)
        pVerdict->Tell(CDesktopOpener::tr("The program %1 could not be started.").arg(strProgram));
}

// Asks xdg-mime, in a process group of its own, which entry opens the
// file's kind, and starts it, watched until kGiveUpMs after the asking; the
// whole group is killed when it has not answered in time. False when
// xdg-mime could not be started.
bool OpenAssociated(const std::string& strPath, const QString& strMimeType, const CVerdictPtr& pVerdict)
{
    const QDeadlineTimer deadline(CDesktopOpener::kGiveUpMs);
    auto* pQuery = new QProcess;
    pQuery->setProgram(QStringLiteral("xdg-mime"));
    pQuery->setArguments({QStringLiteral("query"), QStringLiteral("default"), strMimeType});
    pQuery->setStandardInputFile(QProcess::nullDevice());
    pQuery->setStandardErrorFile(QProcess::nullDevice());
    pQuery->setChildProcessModifier([] { ::setpgid(0, 0); });
    QObject::connect(pQuery, &QProcess::finished, pQuery,
                     [pQuery, pVerdict, strPath, deadline](int nStatus, QProcess::ExitStatus status) {
                         if (!pVerdict->IsTold()) {
                             const bool bAnswered = status == QProcess::NormalExit && nStatus == 0;
                             const QByteArray output = bAnswered ? pQuery->readAllStandardOutput() : "";
                             StartAssociated(output.split('\n').front(), strPath, deadline, pVerdict);
                         }
                         pQuery->deleteLater();
                     });
    QTimer::singleShot(CDesktopOpener::kGiveUpMs, pQuery, [pQuery, pVerdict] {
        pVerdict->Tell(CDesktopOpener::tr("The desktop did not answer in time."));
        if (pQuery->state() != QProcess::NotRunning)
            ::kill(-static_cast<pid_t>(pQuery->processId()), SIGKILL);
    });
    pQuery->start();
    if (pQuery->waitForStarted())
        return true;
    pVerdict->Tell(CDesktopOpener::tr("No program is associated with this kind of file."));
    delete pQuery;
    return false;
}

// Why the CD player ended before it began playing.
QString CdPlayerFailure(QProcess::ExitStatus status, const QByteArray& errorOutput)
{
    const QString strLast = QString::fromLocal8Bit(errorOutput.trimmed().split('\n').last().trimmed());
    if (!strLast.isEmpty())
        return strLast;
    if (status == QProcess::CrashExit)
        return CDesktopOpener::tr("The program that opens it stopped unexpectedly.");
    return CDesktopOpener::tr("The CD player ended before it began playing.");
}

// Starts the CD player as a watched child: its "playing" line is success,
// its end before that a failure; one that has not begun playing in time is
// killed. Nothing when it cannot be started.
QProcess* StartCdPlayer(const QString& strProgram, const QStringList& args, const CVerdictPtr& pVerdict)
{
    auto* pProcess = new QProcess;
    pProcess->setProgram(strProgram);
    pProcess->setArguments(args);
    pProcess->setStandardInputFile(QProcess::nullDevice());
    auto errorOutput = std::make_shared<QByteArray>();

    QObject::connect(pProcess, &QProcess::readyReadStandardOutput, pProcess, [pProcess, pVerdict] {
        while (pProcess->canReadLine())
            if (pProcess->readLine().trimmed() == "playing")
                pVerdict->Tell({});
        // A line without its end yet stays for the next read, unless it
        // would grow without bounds.
        if (pProcess->bytesAvailable() > 4096)
            pProcess->readAllStandardOutput();
    });
    QObject::connect(pProcess, &QProcess::readyReadStandardError, pProcess, [pProcess, errorOutput] {
        // The last few lines are enough to tell why.
        errorOutput->append(pProcess->readAllStandardError());
        if (errorOutput->size() > 4096)
            errorOutput->remove(0, errorOutput->size() - 4096);
    });
    QObject::connect(pProcess, &QProcess::finished, pProcess,
                     [pProcess, pVerdict, errorOutput](int, QProcess::ExitStatus status) {
                         errorOutput->append(pProcess->readAllStandardError());
                         pVerdict->Tell(CdPlayerFailure(status, *errorOutput));
                         LiveProcesses().erase(pProcess);
                         pProcess->deleteLater();
                     });
    QTimer::singleShot(CDesktopOpener::kGiveUpMs, pProcess, [pProcess, pVerdict] {
        if (pVerdict->IsTold())
            return;
        pVerdict->Tell(CDesktopOpener::tr("The CD player did not begin playing in time."));
        pProcess->kill();
    });

    pProcess->start();
    if (!pProcess->waitForStarted()) {
        delete pProcess;
        return nullptr;
    }
    LiveProcesses().insert(pProcess);
    return pProcess;
}

} // namespace

CDesktopOpener::CDesktopOpener(QString strCdPlayer) : m_strCdPlayer(std::move(strCdPlayer)) {}

CDesktopOpener::~CDesktopOpener()
{
    // A CD player that has ended is reaped, its end told, and its process
    // object goes with the opener; one still playing is let go, not killed.
    for (const QPointer<QProcess>& pProcess : m_cdPlayers) {
        if (pProcess && (pProcess->state() == QProcess::NotRunning || pProcess->waitForFinished(0)))
            delete pProcess.data();
    }
}

bool CDesktopOpener::Open(const std::string& strTarget, CVerdict onVerdict)
{
    const CVerdictPtr pVerdict = onVerdict ? std::make_shared<CVerdictOnce>(std::move(onVerdict)) : nullptr;
    const auto fail = [&](const QString& strWhy) {
        if (pVerdict)
            pVerdict->Tell(strWhy);
        return false;
    };
    if (strTarget.empty())
        return fail(tr("No media file has been chosen."));
    const QString strPath = QFile::decodeName(QByteArray::fromStdString(strTarget));

    const qsizetype nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    static const QRegularExpression trackEntry(QStringLiteral("^Track(\\d{2,})\\.cda$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = trackEntry.match(strPath.mid(nSlash + 1));
    if (match.hasMatch()) {
        const QString strPlayer = CdPlayer();
        if (strPlayer.isEmpty())
            return fail(tr("The CD player program %1 was not found.").arg(QLatin1String(kCdPlayerName)));
        QStringList args;
        if (pVerdict)
            args << QStringLiteral("--no-dialog");
        args << QStringLiteral("--") << strPath.left(std::max<qsizetype>(nSlash, 0))
             << QString::number(match.captured(1).toInt());
        if (!pVerdict)
            return QProcess::startDetached(strPlayer, args);
        QProcess* pProcess = StartCdPlayer(strPlayer, args, pVerdict);
        if (!pProcess)
            return fail(tr("The program %1 could not be started.").arg(strPlayer));
        std::erase_if(m_cdPlayers, [](const QPointer<QProcess>& p) { return p.isNull(); });
        m_cdPlayers.emplace_back(pProcess);
        return true;
    }

    const bool bWeb = IsWebAddress(strPath);
    if (!pVerdict)
        return QProcess::startDetached(QStringLiteral("xdg-open"),
                                       {bWeb ? strPath : QString::fromLatin1(FileUrl(strTarget))});
    if (bWeb) {
        if (SpawnDetached({"xdg-open", QByteArray::fromStdString(strTarget)}, {}) != 0)
            return fail(tr("The program %1 could not be started.").arg(QStringLiteral("xdg-open")));
        pVerdict->Tell({});
        return true;
    }
    QString strFailure;
    const std::optional<QString> mimeType = FileMimeType(strTarget, strFailure);
    if (!mimeType)
        return fail(strFailure);
    return OpenAssociated(strTarget, *mimeType, pVerdict);
}

QString CDesktopOpener::CdPlayer() const
{
    if (!m_strCdPlayer.isEmpty())
        return m_strCdPlayer;
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kCdPlayerName));
    if (beside.isExecutable())
        return beside.filePath();
    return QStandardPaths::findExecutable(QLatin1String(kCdPlayerName));
}

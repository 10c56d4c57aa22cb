/*
 * Chooses a program for a target and starts it. Open sorts the target into a CD track entry, a web
 * address or a file, in that order, and builds the program name and arguments. Without a failure
 * report the program is started detached; with one, StartWatched runs it as a child and turns an
 * early failure into a sentence. Reports made by Open itself go through ReportLater, so the caller
 * has its return value before it hears the reason.
 */
#include "platform/DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <unistd.h>
#include <utility>

namespace {

const char kCdPlayerName[] = "dozemark-cdplayer";

// Only the prefix is tested, in any case. A target with another scheme, such as "ftp:", counts as
// a file path.
bool IsWebAddress(const QString& strTarget)
{
    return strTarget.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || strTarget.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

// The absolute path's bytes, unchanged, with everything but the unreserved
// characters and "/" percent-encoded.
QString FileUrl(const std::string& strPath)
{
    QByteArray path = QByteArray::fromStdString(strPath);
    if (!path.startsWith('/'))
        path = QFile::encodeName(QDir::currentPath()) + '/' + path;
    return QStringLiteral("file://") + QString::fromLatin1(path.toPercentEncoding("/"));
}

// Processes being watched, or let go while still running: kept here, never
// deleted while they run, so that nothing ever kills them.
std::set<QProcess*>& LiveProcesses()
{
    // The set holds plain pointers, so its own destruction at exit deletes no QProcess; the
    // destructor of a running one would kill the program.
    static std::set<QProcess*> processes;
    return processes;
}

// Reports from the event loop, never from inside Open().
void ReportLater(const COpener::CFailureReport& onFailure, const QString& strWhy)
{
    // The lambda holds copies, since the caller's arguments are gone when it runs. onFailure must
    // not be empty.
    QTimer::singleShot(0, QCoreApplication::instance(), [onFailure, strWhy] { onFailure(strWhy.toStdString()); });
}

// Why an opening program ended without success, in a sentence for the user.
QString FailureText(bool bXdgOpen, int nStatus, QProcess::ExitStatus status, const QByteArray& errorOutput)
{
    // Tested first because the exit status means nothing after a crash.
    if (status == QProcess::CrashExit)
        return CDesktopOpener::tr("The program that opens it stopped unexpectedly.");
    if (bXdgOpen) {
        switch (nStatus) {
        case 2: return CDesktopOpener::tr("The file does not exist.");
        case 3: return CDesktopOpener::tr("No program is associated with this kind of file.");
        case 4: return CDesktopOpener::tr("The program associated with it could not open it.");
        default: break;
        }
    }
    // split gives at least one element even for empty output, so last() is valid. "warning\nNo
    // disc\n" yields "No disc".
    const QList<QByteArray> lines = errorOutput.trimmed().split('\n');
    const QString strLast = QString::fromLocal8Bit(lines.last().trimmed());
    if (!strLast.isEmpty())
        return strLast;
    return CDesktopOpener::tr("The program that opens it ended with status %1.").arg(nStatus);
}

// Starts the program as a watched child; false when it cannot be started.
bool StartWatched(const QString& strProgram, const QStringList& args, const COpener::CFailureReport& onFailure)
{
    auto* pProcess = new QProcess;
    pProcess->setProgram(strProgram);
    pProcess->setArguments(args);
    pProcess->setStandardInputFile(QProcess::nullDevice());
    pProcess->setStandardOutputFile(QProcess::nullDevice());
    auto errorOutput = std::make_shared<QByteArray>();
    // Shared by the timer and the finished handler: exit status 1 after 59 seconds is reported,
    // after 61 seconds it is not.
    auto watching = std::make_shared<bool>(true);
    const bool bXdgOpen = strProgram == QLatin1String("xdg-open");

    QObject::connect(pProcess, &QProcess::readyReadStandardError, pProcess, [pProcess, errorOutput] {
        // The last few lines are enough to tell why.
        errorOutput->append(pProcess->readAllStandardError());
        if (errorOutput->size() > 4096)
            errorOutput->remove(0, errorOutput->size() - 4096);
    });
    QObject::connect(pProcess, &QProcess::finished, pProcess,
                     [=](int nStatus, QProcess::ExitStatus status) {
                         // Picks up output that arrived after the last read signal, so the final
                         // line is not lost.
                         errorOutput->append(pProcess->readAllStandardError());
                         if (*watching && (status == QProcess::CrashExit || nStatus != 0))
                             onFailure(FailureText(bXdgOpen, nStatus, status, *errorOutput).toStdString());
                         LiveProcesses().erase(pProcess);
                         // Deleting directly would destroy the object while it is still emitting
                         // this signal.
                         pProcess->deleteLater();
                     });
    // With pProcess as its context, the timer is dropped when the process object is deleted first.
    QTimer::singleShot(CDesktopOpener::kWatchMs, pProcess, [watching] { *watching = false; });

    pProcess->start();
    // Blocks until the program has started or failed to. On failure onFailure is not called here;
    // the caller reports it.
    if (!pProcess->waitForStarted()) {
        delete pProcess;
        return false;
    }
    LiveProcesses().insert(pProcess);
    return true;
}

} // namespace

CDesktopOpener::CDesktopOpener(QString strCdPlayer) : m_strCdPlayer(std::move(strCdPlayer)) {}

bool CDesktopOpener::Open(const std::string& strTarget, CFailureReport onFailure)
{
    // The result is false either way; the reason is passed on only when the opening is watched.
    const auto fail = [&](const QString& strWhy) {
        if (onFailure)
            ReportLater(onFailure, strWhy);
        return false;
    };
    if (strTarget.empty())
        return fail(tr("No media file has been chosen."));
    const QString strPath = QFile::decodeName(QByteArray::fromStdString(strTarget));

    QString strProgram;
    QStringList args;
    // For "/dev/sr0/Track01.cda" nSlash is 8, so the drive is "/dev/sr0" and the track "1".
    // Without a slash it is -1: the whole text is tested as the entry name and the drive is empty.
    const qsizetype nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    static const QRegularExpression trackEntry(QStringLiteral("^Track(\\d{2,})\\.cda$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = trackEntry.match(strPath.mid(nSlash + 1));
    if (match.hasMatch()) {
        strProgram = CdPlayer();
        if (strProgram.isEmpty())
            return fail(tr("The CD player program %1 was not found.").arg(QLatin1String(kCdPlayerName)));
        if (onFailure)
            args << QStringLiteral("--no-dialog");
        // "--" ends the options, so a drive path that begins with "-" is not read as one.
        args << QStringLiteral("--") << strPath.left(std::max<qsizetype>(nSlash, 0))
             << QString::number(match.captured(1).toInt());
    } else if (IsWebAddress(strPath)) {
        strProgram = QStringLiteral("xdg-open");
        args << strPath;
    } else {
        // Uses the original bytes, not the decoded text. An unwatched opening skips this test and
        // leaves a missing file to xdg-open.
        if (onFailure && ::access(strTarget.c_str(), F_OK) != 0) {
            return fail(errno == ENOENT ? tr("The file does not exist.")
                                        : tr("The file cannot be reached: %1.")
                                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        strProgram = QStringLiteral("xdg-open");
        args << FileUrl(strTarget);
    }

    if (!onFailure)
        return QProcess::startDetached(strProgram, args);
    if (StartWatched(strProgram, args, onFailure))
        return true;
    return fail(tr("The program %1 could not be started.").arg(strProgram));
}

QString CDesktopOpener::CdPlayer() const
{
    // A configured program is returned unchecked, so a wrong one shows up only when it fails to
    // start. If the search below finds nothing, the empty result makes Open fail.
    if (!m_strCdPlayer.isEmpty())
        return m_strCdPlayer;
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kCdPlayerName));
    if (beside.isExecutable())
        return beside.filePath();
    return QStandardPaths::findExecutable(QLatin1String(kCdPlayerName));
}

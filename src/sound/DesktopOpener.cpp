/*
 * Sorts a target into one of three kinds by its text alone and starts a detached program for it. A
 * CD track entry goes to the CD player with its drive and track number, while web addresses and
 * file paths go to xdg-open. The result tells only whether that program started.
 */
#include "DesktopOpener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

const char kCdPlayerName[] = "dozemark-cdplayer";

bool IsWebAddress(const QString& strTarget)
{
    return strTarget.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || strTarget.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

QString FileUrl(const QString& strPath)
{
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    // Encoding keeps characters such as # and ? in a file name from being read as URL syntax;
    // slashes stay as separators.
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(strAbsolute, "/"));
}

} // namespace

CDesktopOpener::CDesktopOpener(QString strCdPlayer) : m_strCdPlayer(std::move(strCdPlayer)) {}

bool CDesktopOpener::Open(const std::string& strTarget)
{
    if (strTarget.empty())
        return false;
    const QString strPath = QString::fromStdString(strTarget);

    const qsizetype nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    static const QRegularExpression trackEntry(QStringLiteral("^Track(\\d{2,})\\.cda$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = trackEntry.match(strPath.mid(nSlash + 1));
    if (match.hasMatch()) {
        const QString strPlayer = CdPlayer();
        if (strPlayer.isEmpty())
            return false;
        // "/dev/sr0/Track01.cda" gives drive "/dev/sr0" and track "1". Without a slash nSlash is
        // -1, and the clamp makes the drive empty.
        const QString strDrive = strPath.left(std::max<qsizetype>(nSlash, 0));
        const QString strTrack = QString::number(match.captured(1).toInt());
        // The "--" ends the options, so a drive beginning with a hyphen is still taken as an
        // argument.
        return QProcess::startDetached(strPlayer, {QStringLiteral("--"), strDrive, strTrack});
    }

    const QString strArgument = IsWebAddress(strPath) ? strPath : FileUrl(strPath);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {strArgument});
}

QString CDesktopOpener::CdPlayer() const
{
    if (!m_strCdPlayer.isEmpty())
        return m_strCdPlayer;
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kCdPlayerName));
    if (beside.isExecutable())
        return beside.filePath();
    // Empty when PATH has none either, which makes Open fail.
    return QStandardPaths::findExecutable(QLatin1String(kCdPlayerName));
}

#include "platform/SystemTimeZone.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

// A zone file is a few kilobytes; more is not a zone file.
constexpr qint64 kMaxZoneFile = 1 << 20;

} // namespace

CSystemTimeZone::CSystemTimeZone(QString strZoneFile) : CSystemTimeZone(std::move(strZoneFile), !std::getenv("TZ")) {}

CSystemTimeZone::CSystemTimeZone(QString strZoneFile, bool bFollow)
    : m_strZoneFile(std::move(strZoneFile)), m_bFollow(bFollow)
{
    if (!m_bFollow)
        return;
    m_signature = Signature();
    // The file is replaced, not written, when the zone is set: the folder
    // tells of that, the file of a change in place.
    m_watcher.addPath(QFileInfo(m_strZoneFile).absolutePath());
    m_watcher.addPath(m_strZoneFile);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CSystemTimeZone::OnMaybeChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CSystemTimeZone::OnMaybeChanged);
}

void CSystemTimeZone::SetChangedHandler(std::function<void()> onChanged)
{
    m_onChanged = std::move(onChanged);
}

void CSystemTimeZone::Switch()
{
    if (!m_bFollow)
        return;
    // The C library reads its zone again only when TZ reads differently
    // (a leading colon aside); both spellings name the same file.
    m_bOtherSpelling = !m_bOtherSpelling;
    const QFileInfo file(m_strZoneFile);
    const QString strPath = m_bOtherSpelling ? file.absolutePath() + QStringLiteral("/./") + file.fileName()
                                             : file.absoluteFilePath();
    setenv("TZ", (QByteArrayLiteral(":") + QFile::encodeName(strPath)).constData(), 1);
    tzset();
}

QByteArray CSystemTimeZone::Signature() const
{
    QByteArray signature = QFile::encodeName(QFileInfo(m_strZoneFile).canonicalFilePath());
    QFile file(m_strZoneFile);
    if (file.open(QIODevice::ReadOnly))
        signature += QCryptographicHash::hash(file.read(kMaxZoneFile), QCryptographicHash::Sha256);
    return signature;
}

void CSystemTimeZone::OnMaybeChanged()
{
    // A replaced file drops out of the watch: watch the new one.
    if (!m_watcher.files().contains(m_strZoneFile) && QFileInfo::exists(m_strZoneFile))
        m_watcher.addPath(m_strZoneFile);
    QByteArray signature = Signature();
    if (signature == m_signature)
        return;
    m_signature = std::move(signature);
    if (m_onChanged)
        m_onChanged();
}

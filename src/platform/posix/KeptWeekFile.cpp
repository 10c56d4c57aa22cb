#include "platform/KeptWeekFile.h"

#include "XdgHome.h"
#include "schedule/ScheduleFile.h"
#include "schedule/Week.h"

#include <QCryptographicHash>
#include <QDir>

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr int kWeekLines = 63;
constexpr std::string_view kKeptTag = "kept ";
constexpr std::string_view kSourceTag = "source ";
constexpr std::string_view kSumTag = "sha256 ";
constexpr std::string_view kLineEnd = "\r\n";
// "sha256 " and 64 hex digits, the copy's last line.
constexpr std::size_t kSumLineSize = kSumTag.size() + 64 + kLineEnd.size();

// The bytes of the absolute, clean name; empty for no file.
std::string SourceName(const QString& strSourceFile)
{
    if (strSourceFile.isEmpty())
        return {};
    const QString strAbsolute = QDir::isAbsolutePath(strSourceFile)
        ? strSourceFile
        : QDir::currentPath() + QLatin1Char('/') + strSourceFile;
    return ScheduleStore::FileNameBytes(QDir::cleanPath(strAbsolute));
}

std::string Sum(std::string_view data)
{
    return QCryptographicHash::hash(QByteArrayView(data.data(), static_cast<qsizetype>(data.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

QString StateFolder()
{
    return XdgHome("XDG_STATE_HOME", QLatin1String(".local/state")) + QLatin1String("/dozemark");
}

// Makes the folder and any missing parent, 0700 as state folders should
// be. A folder that cannot be made shows in the write's failure.
void MakeFolders(const std::string& folder)
{
    for (std::size_t n = folder.find('/', 1);; n = folder.find('/', n + 1)) {
        ::mkdir(folder.substr(0, n).c_str(), 0700);
        if (n == std::string::npos)
            return;
    }
}

// Takes "<tag><decimal>\r\n" off the front of rest.
bool TakeNumberLine(std::string_view& rest, std::string_view tag, std::int64_t& n)
{
    if (!rest.starts_with(tag))
        return false;
    rest.remove_prefix(tag.size());
    const auto [pEnd, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc() || n < 0)
        return false;
    rest.remove_prefix(static_cast<std::size_t>(pEnd - rest.data()));
    if (!rest.starts_with(kLineEnd))
        return false;
    rest.remove_prefix(kLineEnd.size());
    return true;
}

} // namespace

QString CKeptWeekFile::Path()
{
    return StateFolder() + QLatin1String("/armed-week.dzm");
}

EStoreCause CKeptWeekFile::Keep(const CWeek& week, const QString& strSourceFile, CTime keptAt)
{
    std::string data;
    if (const EStoreCause cause = ScheduleStore::WeekText(week, data); cause != EStoreCause::None)
        return cause;
    const std::string source = SourceName(strSourceFile);
    data += std::string(kKeptTag) + std::to_string(keptAt.GetTime()) + std::string(kLineEnd);
    data += std::string(kSourceTag) + std::to_string(source.size()) + std::string(kLineEnd);
    data += source + std::string(kLineEnd);
    data += std::string(kSumTag) + Sum(data) + std::string(kLineEnd);
    MakeFolders(ScheduleStore::FileNameBytes(StateFolder()));
    return ScheduleStore::WriteFile(Path(), data);
}

std::optional<CKeptWeek> CKeptWeekFile::Load(const QString& strSourceFile)
{
    std::string data;
    if (ScheduleStore::ReadFile(Path(), data) != EStoreCause::None || data.size() < kSumLineSize)
        return std::nullopt;
    const std::string_view body(data.data(), data.size() - kSumLineSize);
    if (std::string_view(data).substr(body.size()) != std::string(kSumTag) + Sum(body) + std::string(kLineEnd))
        return std::nullopt;

    // The week's lines hold no line break of their own: it could not be kept.
    std::size_t nWeekEnd = 0;
    for (int i = 0; i < kWeekLines; ++i) {
        nWeekEnd = body.find('\n', nWeekEnd);
        if (nWeekEnd == std::string_view::npos)
            return std::nullopt;
        ++nWeekEnd;
    }
    std::string_view rest = body.substr(nWeekEnd);
    std::int64_t nKeptAt = 0;
    std::int64_t nSourceSize = 0;
    if (!TakeNumberLine(rest, kKeptTag, nKeptAt) || !TakeNumberLine(rest, kSourceTag, nSourceSize)
        || rest.size() != static_cast<std::size_t>(nSourceSize) + kLineEnd.size() || !rest.ends_with(kLineEnd))
        return std::nullopt;
    if (rest.substr(0, static_cast<std::size_t>(nSourceSize)) != SourceName(strSourceFile))
        return std::nullopt;

    const CTime keptAt(nKeptAt);
    CKeptWeek kept{MakeWeek(keptAt), keptAt};
    std::istringstream in{std::string(body.substr(0, nWeekEnd))};
    if (!ReadSchedule(in, kept.m_week, keptAt))
        return std::nullopt;
    return kept;
}

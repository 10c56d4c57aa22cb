#include "platform/KeptWeekFile.h"

#include "XdgHome.h"
#include "platform/ScheduleFileStore.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <string>
#include <system_error>
#include <sys/stat.h>

namespace {

// The name's bytes made absolute and clean; empty for no file. Each byte is
// one Latin-1 character on the way, so that only dots and slashes change.
std::string SourceName(const std::string& strSourceFile)
{
    if (strSourceFile.empty())
        return {};
    QString strName = QString::fromLatin1(strSourceFile);
    std::error_code error;
    if (!strName.startsWith(QLatin1Char('/')))
        strName = QString::fromLatin1(std::filesystem::current_path(error).native()) + QLatin1Char('/') + strName;
    return QDir::cleanPath(strName).toLatin1().toStdString();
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

} // namespace

QString CKeptWeekFile::FilePath()
{
    return StateFolder() + QLatin1String("/armed-week.dzm");
}

std::string CKeptWeekFile::Path()
{
    return FilePath().toStdString();
}

EStoreCause CKeptWeekFile::Keep(const CWeek& week, const std::string& strSourceFile, CTime keptAt,
                                std::optional<CTime> armedFor)
{
    const std::optional<std::string> text = KeptWeekText(week, SourceName(strSourceFile), keptAt, armedFor);
    if (!text)
        return EStoreCause::BadPath;
    MakeFolders(QFile::encodeName(StateFolder()).toStdString());
    return CScheduleFileStore().WriteFile(QFile::encodeName(FilePath()).toStdString(), *text);
}

std::optional<CKeptWeek> CKeptWeekFile::Load(const std::string& strSourceFile)
{
    std::string data;
    if (CScheduleFileStore().ReadFile(QFile::encodeName(FilePath()).toStdString(), data) != EStoreCause::None)
        return std::nullopt;
    return ReadKeptWeek(data, SourceName(strSourceFile));
}

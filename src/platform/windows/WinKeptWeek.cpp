/*
 * Keeps one week in a file in the application's data folder and loads it again. Keep turns the
 * week into text and writes it through CWinScheduleFile; Load reads the same path back. Both pass
 * the source file's name through SourceName, so a relative and a full spelling agree while the
 * current directory stays the same.
 */
#include "platform/WinKeptWeek.h"

#include "platform/AppDataFolder.h"
#include "platform/WinScheduleFile.h"
#include "platform/WideText.h"

#include <windows.h>

namespace {

std::wstring KeptPath()
{
    const std::wstring strFolder = AppDataFolder();
    return strFolder.empty() ? std::wstring() : strFolder + L"\\armed-week.dzm";
}

// The full path of the source file, empty for no file.
std::string SourceName(const std::string& strSourceFile)
{
    if (strSourceFile.empty())
        return {};
    const std::wstring strName = Utf8ToWide(strSourceFile);
    std::wstring strFull(MAX_PATH, L'\0');
    DWORD nSize = GetFullPathNameW(strName.c_str(), static_cast<DWORD>(strFull.size()), strFull.data(), nullptr);
    // The call returns the length without the null when the path fits, else the size needed with
    // it: a path of 300 units gives 301, and the second call then returns 300.
    if (nSize > strFull.size()) {
        strFull.resize(nSize);
        nSize = GetFullPathNameW(strName.c_str(), nSize, strFull.data(), nullptr);
    }
    // If Windows cannot resolve the name, or the path grew between the calls, the name is used as
    // given.
    if (nSize == 0 || nSize > strFull.size())
        return strSourceFile;
    strFull.resize(nSize);
    return WideToUtf8(strFull);
}

} // namespace

EStoreCause CWinKeptWeek::Keep(const CWeek& week, const std::string& strSourceFile, CTime keptAt,
                               std::optional<CTime> armedFor)
{
    const std::wstring strPath = KeptPath();
    if (strPath.empty())
        return EStoreCause::NotFound;
    const std::optional<std::string> text = KeptWeekText(week, SourceName(strSourceFile), keptAt, armedFor);
    if (!text)
        return EStoreCause::BadPath;
    // A folder that cannot be made shows in the write's failure.
    CreateDirectoryW(AppDataFolder().c_str(), nullptr);
    return CWinScheduleFile().WriteFile(WideToUtf8(strPath), *text);
}

std::optional<CKeptWeek> CWinKeptWeek::Load(const std::string& strSourceFile)
{
    const std::wstring strPath = KeptPath();
    std::string data;
    // A missing file, like any other read failure, means no kept week.
    if (strPath.empty() || CWinScheduleFile().ReadFile(WideToUtf8(strPath), data) != EStoreCause::None)
        return std::nullopt;
    return ReadKeptWeek(data, SourceName(strSourceFile));
}

std::string CWinKeptWeek::Path()
{
    return WideToUtf8(KeptPath());
}

/*
 * Keeps settings as key=value lines in the [General] section of a small INI file. Reading and
 * writing both start with Read, which parses the whole file afresh into trimmed lines and a
 * possible fault, and FindKey then locates the key among them. SetValue changes or inserts one
 * line and hands the full text to Replace, which swaps a finished new file in for the old one.
 * Nothing read is kept between calls, so a change made by hand counts from the next call on.
 */
#include "platform/IniSettings.h"

#include "WinHandle.h"
#include "platform/AppDataFolder.h"
#include "platform/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace {

// Settings take a few dozen bytes; anything much larger is something else.
constexpr DWORD kMaxFileSize = 64 * 1024;
constexpr char kSection[] = "General";

// The file's lines as read; lines that are not settings are left out.
struct CIniText {
    // Trimmed and without line breaks. Comments, blank lines and other sections are kept too,
    // because SetValue writes the file back from this list.
    std::vector<std::string> lines;
    std::optional<CSettingsFault> fault;
};

std::string Trimmed(const std::string& str)
{
    const std::size_t nFirst = str.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return {};
    return str.substr(nFirst, str.find_last_not_of(" \t") - nFirst + 1);
}

// Lengths must match too. The casts are needed because tolower is undefined for negative char
// values, which bytes above 127 can be.
bool SameKey(const std::string& strA, const std::string& strB)
{
    return std::equal(strA.begin(), strA.end(), strB.begin(), strB.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The section a line opens ("[General]" gives "General"); none for other lines.
std::optional<std::string> SectionOf(const std::string& strLine)
{
    if (strLine.size() < 2 || strLine.front() != '[' || strLine.back() != ']')
        return std::nullopt;
    return Trimmed(strLine.substr(1, strLine.size() - 2));
}

// The key of a "key=value" line; empty for other lines.
std::string KeyOf(const std::string& strLine)
{
    // A line such as "=5" has an empty key, so Read takes it for damage.
    const std::size_t nEquals = strLine.find('=');
    return nEquals == std::string::npos ? std::string() : Trimmed(strLine.substr(0, nEquals));
}

bool IsComment(const std::string& strLine)
{
    return strLine.empty() || strLine.front() == ';' || strLine.front() == '#';
}

// The system's words for the error, without the full stop and line break
// that end them.
std::string SystemText(DWORD dwError)
{
    wchar_t* pszText = nullptr;
    // ALLOCATE_BUFFER makes the call store a new buffer's address in pszText, hence the cast and
    // the LocalFree. Without a text for the error the pointer stays null and the number is used
    // instead.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   dwError, 0, reinterpret_cast<LPWSTR>(&pszText), 0, nullptr);
    std::wstring strText = pszText ? pszText : std::to_wstring(dwError);
    LocalFree(pszText);
    while (!strText.empty() && (strText.back() == L'\n' || strText.back() == L'\r' || strText.back() == L'.'))
        strText.pop_back();
    return WideToUtf8(strText);
}

CSettingsFault Fault(CSettingsFault::ECause cause, const std::wstring& strFile, std::string strSystemText = {})
{
    // Where Windows knows no folder, the message names the usual place.
    return {cause, strFile.empty() ? std::string("%APPDATA%\\Dozemark\\Dozemark.ini") : WideToUtf8(strFile),
            std::move(strSystemText)};
}

// The file's lines, with why it cannot be used; no file is no fault.
CIniText Read(const std::wstring& strFile)
{
    CIniText ini;
    if (strFile.empty())
        return ini;
    const DWORD dwAttributes = GetFileAttributesW(strFile.c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD dwError = GetLastError();
        if (dwError != ERROR_FILE_NOT_FOUND && dwError != ERROR_PATH_NOT_FOUND)
            ini.fault = Fault(CSettingsFault::ECause::Unreadable, strFile, SystemText(dwError));
        return ini;
    }
    if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        ini.fault = Fault(CSettingsFault::ECause::Folder, strFile);
        return ini;
    }
    // Sharing everything lets another process write or replace the file while it is being read
    // here.
    const CWinHandle file(CreateFileW(strFile.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        ini.fault = Fault(CSettingsFault::ECause::Unreadable, strFile, SystemText(GetLastError()));
        return ini;
    }
    // One byte over the limit is asked for, so a file of 65536 bytes passes and a longer one shows
    // itself by dwRead being 65537.
    std::string strData(kMaxFileSize + 1, '\0');
    DWORD dwRead = 0;
    if (!ReadFile(file.Get(), strData.data(), kMaxFileSize + 1, &dwRead, nullptr)) {
        ini.fault = Fault(CSettingsFault::ECause::Unreadable, strFile, SystemText(GetLastError()));
        return ini;
    }
    strData.resize(dwRead);
    bool bSettings = dwRead <= kMaxFileSize && strData.find('\0') == std::string::npos;
    // Left in place, the UTF-8 byte order mark would hide the bracket of a "[General]" on the
    // first line, and the file would count as damaged.
    if (strData.rfind("\xEF\xBB\xBF", 0) == 0)
        strData.erase(0, 3);
    for (std::size_t nStart = 0; bSettings && nStart < strData.size();) {
        std::size_t nEnd = strData.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strData.size();
        // With "a=1\r\nb=2" nEnd is 4 and the carriage return at 3 is dropped, which leaves "a=1";
        // the next line starts at 5. The nEnd > nStart test keeps an empty line from looking at
        // the byte before it.
        const std::string strLine =
            Trimmed(strData.substr(nStart, nEnd - nStart - (nEnd > nStart && strData[nEnd - 1] == '\r')));
        nStart = nEnd + 1;
        if (IsComment(strLine) || SectionOf(strLine) || !KeyOf(strLine).empty())
            ini.lines.push_back(strLine);
        else
            bSettings = false;
    }
    if (!bSettings) {
        ini.fault = Fault(CSettingsFault::ECause::NotSettings, strFile);
        // What was read before the damage still counts, unless the file is
        // not text at all.
        if (dwRead > kMaxFileSize || strData.find('\0') != std::string::npos)
            ini.lines.clear();
    }
    return ini;
}

// The index of the key's line in [General]; the line count when there is none.
std::size_t FindKey(const std::vector<std::string>& lines, const std::string& strKey)
{
    // Keys outside [General] are passed over, a second [General] counts as well, and the first of
    // duplicate keys wins.
    bool bInSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const std::optional<std::string> section = SectionOf(lines[i]))
            bInSection = SameKey(*section, kSection);
        else if (bInSection && !IsComment(lines[i]) && SameKey(KeyOf(lines[i]), strKey))
            return i;
    }
    return lines.size();
}

// Writes the text beside the file, then puts it in the file's place.
bool Replace(const std::wstring& strFile, const std::string& strText)
{
    const std::wstring strFolder = strFile.substr(0, strFile.find_last_of(L'\\'));
    if (!CreateDirectoryW(strFolder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    // A read-only file is the user's wish that it stays as it is.
    const DWORD dwAttributes = GetFileAttributesW(strFile.c_str());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY))
        return false;
    const std::wstring strNew = strFile + L".new";
    {
        // Share mode 0 keeps others from opening the half-written file. The inner block ends the
        // handle's life before the move, which Windows refuses while a file is open without delete
        // sharing.
        const CWinHandle file(CreateFileW(strNew.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Get() == INVALID_HANDLE_VALUE)
            return false;
        DWORD dwWritten = 0;
        // A short write counts as failure, and the flush puts the data on disk before the old file
        // is given up.
        const bool bWritten = WriteFile(file.Get(), strText.data(), static_cast<DWORD>(strText.size()), &dwWritten,
                                        nullptr)
                              && dwWritten == strText.size() && FlushFileBuffers(file.Get());
        if (!bWritten) {
            DeleteFileW(strNew.c_str());
            return false;
        }
    }
    if (!MoveFileExW(strNew.c_str(), strFile.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(strNew.c_str());
        return false;
    }
    return true;
}

} // namespace

CIniSettings::CIniSettings(std::wstring strFile) : m_strFile(std::move(strFile)) {}

std::wstring CIniSettings::DefaultFile()
{
    const std::wstring strFolder = AppDataFolder();
    return strFolder.empty() ? std::wstring() : strFolder + L"\\Dozemark.ini";
}

bool CIniSettings::Flag(const std::string& strKey, bool bDefault)
{
    // The words match in any letter case; a value such as "yes", like a missing key, gives
    // bDefault.
    const std::optional<std::string> value = Value(strKey);
    if (value && (SameKey(*value, "true") || *value == "1"))
        return true;
    if (value && (SameKey(*value, "false") || *value == "0"))
        return false;
    return bDefault;
}

std::optional<CSettingsFault> CIniSettings::SetFlag(const std::string& strKey, bool bValue)
{
    return SetValue(strKey, bValue ? "true" : "false");
}

std::optional<std::string> CIniSettings::Value(const std::string& strKey)
{
    const CIniText ini = Read(m_strFile);
    const std::size_t nLine = FindKey(ini.lines, strKey);
    if (nLine == ini.lines.size())
        return std::nullopt;
    const std::string& strLine = ini.lines[nLine];
    // Only the first equals sign divides, so "a=b=c" gives "b=c", and "a=" gives an empty string
    // rather than none.
    return Trimmed(strLine.substr(strLine.find('=') + 1));
}

std::optional<CSettingsFault> CIniSettings::SetValue(const std::string& strKey, const std::string& strValue)
{
    // After NotSettings only the lines before the damage are written back; the bad line and those
    // after it drop out.
    CIniText ini = Read(m_strFile);
    // A file that cannot be read is not written over.
    if (ini.fault && ini.fault->cause != CSettingsFault::ECause::NotSettings)
        return ini.fault;
    const std::string strLine = strKey + '=' + strValue;
    const std::size_t nLine = FindKey(ini.lines, strKey);
    if (nLine < ini.lines.size()) {
        ini.lines[nLine] = strLine;
    } else {
        // At the end of [General], made first when missing.
        std::size_t nAt = ini.lines.size();
        bool bFound = false;
        // The setting goes before the section that follows [General]: with [General], A=1, [Other]
        // nAt becomes 2. Without a later section nAt stays the line count.
        for (std::size_t i = 0; i < ini.lines.size(); ++i) {
            const std::optional<std::string> section = SectionOf(ini.lines[i]);
            if (section && bFound) {
                nAt = i;
                break;
            }
            bFound = bFound || (section && SameKey(*section, kSection));
        }
        if (!bFound)
            ini.lines.insert(ini.lines.begin(), "[General]");
        ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(bFound ? nAt : 1), strLine);
    }
    std::string strText;
    for (const std::string& str : ini.lines)
        strText += str + "\r\n";
    // Every failure to write, an empty path included, is told as AccessDenied.
    if (m_strFile.empty() || !Replace(m_strFile, strText))
        return Fault(CSettingsFault::ECause::AccessDenied, m_strFile);
    return std::nullopt;
}

std::optional<CSettingsFault> CIniSettings::ReadFault()
{
    // Parses the whole file for its fault alone; a missing file gives none.
    return Read(m_strFile).fault;
}

#include "platform/RunKeyAutostart.h"

#include "platform/WideText.h"

#include <windows.h>

#include <utility>

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kValue[] = L"Dozemark";

// The argument in double quotes, as CommandLineToArgvW reads them back: a
// quote inside is escaped with a backslash, and the backslashes before a
// quote, the closing one included, are doubled.
std::wstring QuotedArgument(const std::wstring& strArg)
{
    std::wstring strQuoted = L"\"";
    std::size_t nBackslashes = 0;
    for (const wchar_t c : strArg) {
        if (c == L'\\') {
            ++nBackslashes;
            continue;
        }
        strQuoted.append(c == L'"' ? nBackslashes * 2 + 1 : nBackslashes, L'\\');
        nBackslashes = 0;
        strQuoted += c;
    }
    strQuoted.append(nBackslashes * 2, L'\\');
    return strQuoted + L'"';
}

bool HasLoneSurrogate(const std::wstring& str)
{
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (str[i] >= 0xD800 && str[i] <= 0xDBFF && i + 1 < str.size() && str[i + 1] >= 0xDC00 && str[i + 1] <= 0xDFFF)
            ++i;
        else if (str[i] >= 0xD800 && str[i] <= 0xDFFF)
            return true;
    }
    return false;
}

} // namespace

CRunKeyAutostart::CRunKeyAutostart(std::wstring strProgram) : m_strProgram(std::move(strProgram)) {}

std::wstring CRunKeyAutostart::CommandLine(const std::wstring& strProgram, const std::wstring& strScheduleFile)
{
    // The program's name is read up to its closing quote, without escapes:
    // a path holds no quote.
    return L"\"" + strProgram + L"\" --run --minimized " + QuotedArgument(strScheduleFile);
}

bool CRunKeyAutostart::Exists()
{
    return RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValue, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool CRunKeyAutostart::Write(const std::string& strScheduleFile)
{
    // Bytes that are not UTF-8 come through as lone surrogates.
    const std::wstring strFile = Utf8ToWide(strScheduleFile);
    if (strFile.empty() || HasLoneSurrogate(strFile))
        return false;
    const DWORD nLength = GetFullPathNameW(strFile.c_str(), 0, nullptr, nullptr);
    std::wstring strFull(nLength, L'\0');
    if (nLength == 0 || GetFullPathNameW(strFile.c_str(), nLength, strFull.data(), nullptr) != nLength - 1)
        return false;
    strFull.resize(nLength - 1);
    const std::wstring strCommand = CommandLine(m_strProgram, strFull);
    return RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kValue, REG_SZ, strCommand.c_str(),
                           static_cast<DWORD>((strCommand.size() + 1) * sizeof(wchar_t)))
           == ERROR_SUCCESS;
}

bool CRunKeyAutostart::Remove()
{
    const LSTATUS nError = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValue);
    return nError == ERROR_SUCCESS || nError == ERROR_FILE_NOT_FOUND || !Exists();
}

std::string CRunKeyAutostart::Path()
{
    return WideToUtf8(std::wstring(L"HKEY_CURRENT_USER\\") + kRunKey + L'\\' + kValue);
}

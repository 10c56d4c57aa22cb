/*
 * Keeps yes-or-no settings as DWORD values in the user's registry, where zero is false and any
 * other number true.
 */
#include "WinSettings.h"

#include <windows.h>

namespace {

constexpr wchar_t kKey[] = L"Software\\Dozemark";

} // namespace

bool LoadSetting(const wchar_t* pszName, bool bDefault)
{
    DWORD dwValue = 0;
    DWORD cbValue = sizeof dwValue;
    // A value of another type fails here as a missing one does, and gives the default.
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, pszName, RRF_RT_REG_DWORD, nullptr, &dwValue, &cbValue) !=
        ERROR_SUCCESS)
        return bDefault;
    return dwValue != 0;
}

bool SaveSetting(const wchar_t* pszName, bool bValue, std::wstring* pstrError)
{
    const DWORD dwValue = bValue ? 1 : 0;
    // The registry calls return their error code; GetLastError is not used for it.
    const LSTATUS nError = RegSetKeyValueW(HKEY_CURRENT_USER, kKey, pszName, REG_DWORD, &dwValue, sizeof dwValue);
    if (nError == ERROR_SUCCESS)
        return true;
    if (pstrError) {
        wchar_t* pszText = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(nError), 0, reinterpret_cast<LPWSTR>(&pszText), 0, nullptr);
        *pstrError = pszText ? pszText : std::to_wstring(nError);
        LocalFree(pszText);
        // The system's text ends its line.
        while (!pstrError->empty() && (pstrError->back() == L'\n' || pstrError->back() == L'\r' ||
                                       pstrError->back() == L'.'))
            pstrError->pop_back();
    }
    return false;
}

#pragma once

#include <string>

// The user's settings: values under HKEY_CURRENT_USER\Software\Dozemark.
inline constexpr wchar_t kSettingKeepArmed[] = L"KeepArmed";
inline constexpr wchar_t kSetting24Hour[] = L"TwentyFourHour";

// The setting, or bDefault when it has not been saved or cannot be read.
bool LoadSetting(const wchar_t* pszName, bool bDefault);
// Saves the setting; when it cannot, false with why in *pstrError.
bool SaveSetting(const wchar_t* pszName, bool bValue, std::wstring* pstrError);

/*
 * Reads and writes typed settings on top of the text that Value and SetValue handle. A missing or
 * unusable text reads as the setting's default, so callers get no error from reading.
 */
#include "alarm/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

bool SameWord(const std::string& strA, const char* pszB)
{
    const std::string strB = pszB;
    return std::equal(strA.begin(), strA.end(), strB.begin(), strB.end(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char may have, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

int CSettings::Number(const CNumberSetting& setting)
{
    const std::optional<std::string> value = Value(setting.pszKey);
    if (!value)
        return setting.nDefault;
    int nValue = 0;
    const char* pszEnd = value->data() + value->size();
    const auto [pszStop, error] = std::from_chars(value->data(), pszEnd, nValue);
    // The whole text must be a number in range. With a range of 1 to 60, "12x" and "90" both read
    // as the default, whereas SetNumber stores 90 as 60.
    if (error != std::errc() || pszStop != pszEnd || nValue < setting.nMin || nValue > setting.nMax)
        return setting.nDefault;
    return nValue;
}

std::optional<CSettingsFault> CSettings::SetNumber(const CNumberSetting& setting, int nValue)
{
    return SetValue(setting.pszKey, std::to_string(std::clamp(nValue, setting.nMin, setting.nMax)));
}

std::size_t CSettings::Choice(const CChoiceSetting& setting)
{
    if (const std::optional<std::string> value = Value(setting.pszKey)) {
        for (std::size_t i = 0; i < setting.words.size(); ++i)
            if (SameWord(*value, setting.words[i]))
                return i;
    }
    return setting.nDefault;
}

std::optional<CSettingsFault> CSettings::SetChoice(const CChoiceSetting& setting, std::size_t nIndex)
{
    // An index past the end stores the default's word, so nDefault must itself be a valid index.
    return SetValue(setting.pszKey, setting.words[nIndex < setting.words.size() ? nIndex : setting.nDefault]);
}

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// Why the settings could not be read or written.
struct CSettingsFault {
    enum class ECause {
        NotSettings,  // the file holds something else
        Folder,       // a folder stands where the file should be
        Unreadable,   // the system would not open the file: strSystemText says why
        AccessDenied, // anything else, such as a folder that cannot be written
    };
    ECause cause = ECause::AccessDenied;
    // The settings file, for the user to find it (UTF-8).
    std::string strFile;
    // The system's own words for Unreadable (UTF-8).
    std::string strSystemText;
};

// The keys of the choices every face remembers; those of the ringing are
// in RingChoices.h, with their lists.
inline constexpr char kKeepArmedKey[] = "KeepArmed";
inline constexpr char k24HourKey[] = "TwentyFourHour";

// A whole number remembered under its key, from nMin to nMax.
struct CNumberSetting {
    const char* pszKey;
    int nDefault;
    int nMin;
    int nMax;
};

// One of a fixed list of words remembered under its key, the word
// words[nDefault] unless another was chosen.
struct CChoiceSetting {
    const char* pszKey;
    std::span<const char* const> words;
    std::size_t nDefault;
};

// The program's remembered settings, each under a key of its own: a yes or
// no, a whole number in a range, or one word of a list. Settings that cannot
// be read give the default, or what could be read of a damaged file; each
// Set remembers at once and gives nothing, or why it could not be.
class CSettings {
public:
    virtual ~CSettings() = default;
    // The choice remembered under strKey, else bDefault.
    virtual bool Flag(const std::string& strKey, bool bDefault) = 0;
    virtual std::optional<CSettingsFault> SetFlag(const std::string& strKey, bool bValue) = 0;

    // The number remembered, else the default: also for a value that is no
    // whole number (decimal digits, a minus before them) or lies outside the
    // range.
    int Number(const CNumberSetting& setting);
    // A value outside the range is remembered as the nearer end of it, so
    // that what is written is what Number gives back.
    std::optional<CSettingsFault> SetNumber(const CNumberSetting& setting, int nValue);

    // The index of the word remembered, in any case, else the default's.
    std::size_t Choice(const CChoiceSetting& setting);
    // Remembers words[nIndex]; an index outside the list as the default.
    std::optional<CSettingsFault> SetChoice(const CChoiceSetting& setting, std::size_t nIndex);

    // Why the settings cannot be read; nothing when they can, or when there
    // are none yet.
    virtual std::optional<CSettingsFault> ReadFault() = 0;

protected:
    // The text remembered under strKey, as written but for the blanks
    // around it; nothing when there is none.
    virtual std::optional<std::string> Value(const std::string& strKey) = 0;
    virtual std::optional<CSettingsFault> SetValue(const std::string& strKey, const std::string& strValue) = 0;
};

#pragma once

#include <optional>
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

// The keys of the choices every face remembers.
inline constexpr char kKeepArmedKey[] = "KeepArmed";
inline constexpr char k24HourKey[] = "TwentyFourHour";

// The program's remembered choices, each a yes or no under a key of its own.
class CSettings {
public:
    virtual ~CSettings() = default;
    // The choice remembered under strKey, else bDefault. Settings that
    // cannot be read give bDefault, or what could be read of a damaged file.
    virtual bool Flag(const std::string& strKey, bool bDefault) = 0;
    // Remembers the choice at once: nothing, or why it could not be.
    virtual std::optional<CSettingsFault> SetFlag(const std::string& strKey, bool bValue) = 0;
    // Why the settings cannot be read; nothing when they can, or when there
    // are none yet.
    virtual std::optional<CSettingsFault> ReadFault() = 0;
};

#pragma once

#include <QString>

#include <optional>

// Why the settings could not be read or written.
struct CSettingsFault {
    enum class ECause {
        NotSettings,  // the file holds something else
        Folder,       // a folder stands where the file should be
        Unreadable,   // the system would not open the file: strSystemText says why
        AccessDenied, // anything else, such as a folder that cannot be written
    };
    ECause cause = ECause::AccessDenied;
    // The settings file, for the user to find it.
    QString strFile;
    // The system's own words for Unreadable.
    QString strSystemText;
};

// The program's remembered choices, each a yes or no under a key of its own.
class CSettings {
public:
    virtual ~CSettings() = default;
    // The choice remembered under strKey, else bDefault. Settings that
    // cannot be read give bDefault, or what could be read of a damaged file.
    virtual bool Flag(const QString& strKey, bool bDefault) = 0;
    // Remembers the choice at once: nothing, or why it could not be.
    virtual std::optional<CSettingsFault> SetFlag(const QString& strKey, bool bValue) = 0;
    // Why the settings cannot be read; nothing when they can, or when there
    // are none yet.
    virtual std::optional<CSettingsFault> ReadFault() = 0;
};

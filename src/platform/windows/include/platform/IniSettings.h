#pragma once

#include "alarm/Settings.h"

#include <string>

// The settings in an INI file, %APPDATA%\Dozemark\Dozemark.ini unless told
// otherwise: the choices under [General] as KeepArmed=true, the layout the
// other systems' settings file has. Every call reads the file as it is
// then, and a choice is written at once: its folder is made when missing,
// and the file is written beside itself and then replaces the old one, so a
// failed write leaves it as it was. Other sections, keys and comments are
// kept; a damaged file is written anew with what could be read of it.
class CIniSettings : public CSettings {
public:
    explicit CIniSettings(std::wstring strFile = DefaultFile());

    bool Flag(const std::string& strKey, bool bDefault) override;
    std::optional<CSettingsFault> SetFlag(const std::string& strKey, bool bValue) override;
    std::optional<CSettingsFault> ReadFault() override;

    // Dozemark.ini in AppDataFolder(); empty when Windows knows no such
    // folder, where nothing can be read or written.
    static std::wstring DefaultFile();

private:
    std::wstring m_strFile;
};

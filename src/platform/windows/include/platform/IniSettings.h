#pragma once

#include "alarm/Settings.h"

#include <string>

// The settings in an INI file, %APPDATA%\Dozemark\Dozemark.ini unless told
// otherwise: the settings under [General] as KeepArmed=true or RingMinutes=5,
// the layout the other systems' settings file has; keys and the words of
// yes and no in any case. Every call reads the file as it is then, and a
// setting is written at once: its folder is made when missing,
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

protected:
    std::optional<std::string> Value(const std::string& strKey) override;
    std::optional<CSettingsFault> SetValue(const std::string& strKey, const std::string& strValue) override;

private:
    std::wstring m_strFile;
};

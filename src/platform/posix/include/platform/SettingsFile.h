#pragma once

#include "alarm/Settings.h"

#include <QString>

// The settings in $XDG_CONFIG_HOME/dozemark/dozemark.conf (~/.config/...
// when XDG_CONFIG_HOME is unset, empty or not absolute), an INI file with
// the settings under [General] (KeepArmed=true, RingMinutes=5), as QSettings
// reads and writes them. Every call reads the file as it is then, and a
// setting is written at once.
class CSettingsFile : public CSettings {
public:
    bool Flag(const std::string& strKey, bool bDefault) override;
    std::optional<CSettingsFault> SetFlag(const std::string& strKey, bool bValue) override;
    std::optional<CSettingsFault> ReadFault() override;

    static QString Path();

protected:
    std::optional<std::string> Value(const std::string& strKey) override;
    std::optional<CSettingsFault> SetValue(const std::string& strKey, const std::string& strValue) override;
};

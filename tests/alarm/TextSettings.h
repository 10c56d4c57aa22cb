/*
 * Keeps settings in a map that tests can fill and inspect directly. Flags and texts share the same
 * keys, and neither reading nor writing reports a fault.
 */
#pragma once

#include "alarm/Settings.h"

#include <map>
#include <optional>
#include <string>

// Settings as a file holds them, in memory: a text under each key, flags
// as "true" and "false".
class CTextSettings : public CSettings {
public:
    std::map<std::string, std::string> m_values;
    bool Flag(const std::string& strKey, bool bDefault) override
    {
        const auto it = m_values.find(strKey);
        // A key that is present with a text other than exactly "true", such as "1", reads as
        // false; bDefault counts only when the key is missing.
        return it == m_values.end() ? bDefault : it->second == "true";
    }
    std::optional<CSettingsFault> SetFlag(const std::string& strKey, bool bValue) override
    {
        m_values[strKey] = bValue ? "true" : "false";
        return std::nullopt;
    }
    std::optional<CSettingsFault> ReadFault() override { return std::nullopt; }

protected:
    std::optional<std::string> Value(const std::string& strKey) override
    {
        const auto it = m_values.find(strKey);
        return it == m_values.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<CSettingsFault> SetValue(const std::string& strKey, const std::string& strValue) override
    {
        m_values[strKey] = strValue;
        return std::nullopt;
    }
};

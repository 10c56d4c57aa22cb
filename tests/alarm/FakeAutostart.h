#pragma once

#include "alarm/Autostart.h"

#include <optional>
#include <string>

// The login entry, as the schedule file it names. Writing fails when
// m_bWrites is false, removing when m_bRemoves is false.
class CFakeAutostart : public CAutostart {
public:
    std::optional<std::string> m_entry;
    bool m_bWrites = true;
    bool m_bRemoves = true;
    int m_nWrites = 0;
    bool Exists() override { return m_entry.has_value(); }
    bool Write(const std::string& strScheduleFile) override
    {
        ++m_nWrites;
        if (m_bWrites)
            m_entry = strScheduleFile;
        return m_bWrites;
    }
    bool Remove() override
    {
        if (m_bRemoves)
            m_entry.reset();
        return m_bRemoves;
    }
    std::string Path() override { return "/home/me/.config/autostart/dozemark.desktop"; }
};

#pragma once

#include "alarm/Autostart.h"

#include <string>

// The login entry as the value "Dozemark" under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run, the
// command Windows runs at the user's login. Write refuses a schedule file
// whose name is not UTF-8 text, and makes the name absolute.
class CRunKeyAutostart : public CAutostart {
public:
    // strProgram: the program the entry starts, a full path.
    explicit CRunKeyAutostart(std::wstring strProgram);

    bool Exists() override;
    bool Write(const std::string& strScheduleFile) override;
    bool Remove() override;
    std::string Path() override;

    // The entry's command: the program, --run, --minimized and the schedule
    // file, each quoted so that CommandLineToArgvW gives them back exactly.
    static std::wstring CommandLine(const std::wstring& strProgram, const std::wstring& strScheduleFile);

private:
    std::wstring m_strProgram;
};

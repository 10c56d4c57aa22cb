#pragma once

#include "alarm/ScheduleStore.h"

// Schedule files on Windows, named in UTF-8 (as WideToUtf8 gives the
// system's names), with the same causes of failure as on other systems.
//
// WriteFile writes into a temporary file beside the target, flushed to
// disk, which then replaces the target (keeping the target's attributes and
// security) or becomes it. A failed write leaves an existing target as it
// was and removes the temporary file. A read-only target or a folder is
// refused with AccessDenied.
class CWinScheduleFile : public CScheduleStore {
public:
    EStoreCause WriteFile(const std::string& strPath, const std::string& data) override;
    EStoreCause ReadFile(const std::string& strPath, std::string& data) override;
};

#pragma once

#include "alarm/KeptWeekText.h"
#include "alarm/StoreCause.h"

#include <optional>
#include <string>

// The copy of the week that Run armed last, kept with the schedule file it
// came from, so that the armed week can be found again after the program
// ends. Names are UTF-8 (on POSIX, the name's bytes).
class CWeekKeeper {
public:
    virtual ~CWeekKeeper() = default;
    // Replaces the copy, with the moment an alarm is armed for, if one is.
    // strSourceFile empty stands for a week that came from no file. On
    // failure the previous copy is left as it was.
    virtual EStoreCause Keep(const CWeek& week, const std::string& strSourceFile, CTime keptAt,
                             std::optional<CTime> armedFor) = 0;
    // The kept week when it came from strSourceFile (empty finds a week kept
    // from no file). Nothing when there is no copy, it cannot be read or it
    // came from another file.
    virtual std::optional<CKeptWeek> Load(const std::string& strSourceFile) = 0;
    // Where the copy is kept, for messages.
    virtual std::string Path() = 0;
};

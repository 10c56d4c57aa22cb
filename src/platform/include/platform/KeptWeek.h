#pragma once

#include "platform/ScheduleStore.h"
#include "schedule/DayAlarm.h"

#include <QString>

#include <optional>

// A week read back from its kept copy.
struct CKeptWeek {
    // Each entry at its time of day on the local date of m_keptAt, as the
    // schedule reader dates what it reads.
    CWeek m_week;
    CTime m_keptAt;
};

// The copy of the week that Run armed last, kept with the schedule file it
// came from, so that the armed week can be found again after the program
// ends.
class CWeekKeeper {
public:
    virtual ~CWeekKeeper() = default;
    // Replaces the copy. strSourceFile empty stands for a week that came
    // from no file. On failure the previous copy is left as it was.
    virtual EStoreCause Keep(const CWeek& week, const QString& strSourceFile, CTime keptAt) = 0;
    // The kept week when it came from strSourceFile (empty finds a week kept
    // from no file). Nothing when there is no copy, it cannot be read or it
    // came from another file.
    virtual std::optional<CKeptWeek> Load(const QString& strSourceFile) = 0;
    // Where the copy is kept, for messages.
    virtual QString Path() = 0;
};

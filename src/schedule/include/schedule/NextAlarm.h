#pragma once

#include "schedule/DayAlarm.h"

#include <optional>

// The entry that rings next: the first, in the order w ... 6, 0 ... w - 1
// (w = the local weekday of now), whose m_nSkip is not 1 and whose moment is
// strictly later than now. None when no entry qualifies.
std::optional<int> FindNextAlarmDay(const CWeek& week, CTime now);

// The entry whose moment comes soonest after now, m_nSkip not 1; of entries
// at the same moment, the first in the order above. For a week whose entries
// lie anywhere ahead (entries rolled on by whole weeks), where the order of
// the days no longer tells which comes first. None when no entry qualifies.
std::optional<int> FindSoonestAlarmDay(const CWeek& week, CTime now);

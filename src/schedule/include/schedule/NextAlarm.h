#pragma once

#include "schedule/DayAlarm.h"

#include <optional>

// The entry that rings next: the first, in the order w ... 6, 0 ... w - 1
// (w = the local weekday of now), whose m_bSkip is not 1 and whose moment is
// strictly later than now. None when no entry qualifies.
std::optional<int> FindNextAlarmDay(const CWeek& week, CTime now);

#pragma once

#include "schedule/DayAlarm.h"

#include <functional>

// An entry's day and time are local, as on a bedside clock: when the
// system's time zone changes, each entry keeps its local date and its own
// time of day (m_timeOfDay), and its moment is built again from them in the
// new zone. switchZone makes the program take the new zone; every date is
// read before it and every moment built after it.
void RebuildWeekInNewZone(CWeek& week, const std::function<void()>& switchZone);

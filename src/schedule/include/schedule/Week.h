#pragma once

#include "schedule/DayAlarm.h"

// The moment at second 0 of now's minute. Entries hold no seconds, since
// the form shows none.
CTime StartOfMinute(CTime now);

// Seven entries at their defaults, every one dated StartOfMinute(now).
CWeek MakeWeek(CTime now);

// Gives each entry a moment on the next date, today included, that falls on
// its weekday, at the entry's own time of day (m_timeOfDay): entry i lands
// ((i - w) mod 7) local calendar days after now's date, w being the local
// weekday of now, whatever date it held before. A change to or from
// daylight saving time in the coming week keeps every clock time. Returns w.
int SpreadWeekFromNow(CWeek& week, CTime now);

// Moves every entry whose moment is at or before now on by whole weeks of
// local calendar days, to the first date on its weekday after now, at the
// entry's own time of day (so a change to or from daylight saving time keeps
// the clock time, and 02:30 that rang at 03:30 in a gap is 02:30 again a
// week later). The week then rings on, week after week.
void RollPastEntriesForward(CWeek& week, CTime now);

#pragma once

#include "schedule/DayAlarm.h"

// The 12-hour form of a local hour, as clocks read it: hours 0-11 are AM and
// 12-23 are PM, and the hour after 11 is 12, so midnight shows as 12 AM and
// noon as 12 PM.
struct CTwelveHour {
    int nHour;
    bool bPM;
};

CTwelveHour ToTwelveHour(int nHour);

// The stored hour of a form hour: 12 AM is 0, 12 PM is 12, and every other
// PM hour gains 12. Hour 0 is taken as 12 (midnight with AM, noon with PM).
// nPM is an entry's PM value: PM only when exactly 1, as a file may hold
// others.
int FromTwelveHour(int nHour12, int nPM);

// Sets the entry to FromTwelveHour(nHour12, entry.m_nPM):nMinute:00 on its
// own local date (CDayAlarm::SetTimeOfDay). Out-of-range fields carry over
// (hour 25 is one o'clock on the following date).
void SetTwelveHourTime(CDayAlarm& entry, int nHour12, int nMinute);

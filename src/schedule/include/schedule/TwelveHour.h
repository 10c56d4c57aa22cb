#pragma once

#include "schedule/DayAlarm.h"

// The 12-hour form of a local hour. Hours 0-12 are AM and 13-23 are PM, so
// noon shows as 12 AM and midnight as 0 AM.
struct CTwelveHour {
    int nHour;
    int bPM;
};

CTwelveHour ToTwelveHour(int nHour);

// The stored hour of a form hour: with PM, every hour but 12 gains 12.
int FromTwelveHour(int nHour12, int bPM);

// A moment on the entry's own local date at FromTwelveHour(nHour12,
// entry.m_bPM):nMinute:00. Out-of-range fields carry over (hour 25 is one
// o'clock on the following date).
CTime MakeAlarmMoment(const CDayAlarm& entry, int nHour12, int nMinute);

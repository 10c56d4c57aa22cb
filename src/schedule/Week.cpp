#include "schedule/Week.h"

#include "CivilDays.h"

CTime StartOfMinute(CTime now)
{
    return now - CTimeSpan(now.GetLocalFields().nSecond);
}

CWeek MakeWeek(CTime now)
{
    const CTime minute = StartOfMinute(now);
    return CWeek{CDayAlarm(minute), CDayAlarm(minute), CDayAlarm(minute), CDayAlarm(minute),
                 CDayAlarm(minute), CDayAlarm(minute), CDayAlarm(minute)};
}

int SpreadWeekFromNow(CWeek& week, CTime now)
{
    const CLocalFields today = now.GetLocalFields();
    const int w = today.nDayOfWeek;
    for (int i = 0; i < 7; ++i) {
        CDayAlarm& day = week[static_cast<std::size_t>(i)];
        day.SetOnDate(today.nYear, today.nMonth, today.nDay + (i - w + 7) % 7, day.m_timeOfDay);
    }
    return w;
}

void RollPastEntriesForward(CWeek& week, CTime now)
{
    const std::int64_t nToday = LocalDayNumber(now.GetLocalFields());
    for (CDayAlarm& day : week) {
        if (day.m_time > now)
            continue;
        const CLocalFields f = day.m_time.GetLocalFields();
        // Whole weeks to the last date on its weekday up to today, and a
        // week more when that is at or before now: the next one lies on a
        // later date than today's. The range of moments spans fewer days
        // than an int holds.
        const int nDays = static_cast<int>((nToday - LocalDayNumber(f)) / 7 * 7);
        day.SetOnDate(f.nYear, f.nMonth, f.nDay + nDays, day.m_timeOfDay);
        if (day.m_time <= now)
            day.SetOnDate(f.nYear, f.nMonth, f.nDay + nDays + 7, day.m_timeOfDay);
    }
}

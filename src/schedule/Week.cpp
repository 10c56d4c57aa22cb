#include "schedule/Week.h"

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
    const int w = now.GetLocalFields().nDayOfWeek;
    for (int i = 0; i < 7; ++i) {
        const int d = i < w ? i - w + 7 : i - w;
        week[static_cast<std::size_t>(i)].m_time = week[static_cast<std::size_t>(i)].m_time + CTimeSpan(d * 86400LL);
    }
    return w;
}

void RollPastEntriesForward(CWeek& week, CTime now)
{
    for (CDayAlarm& day : week) {
        if (day.m_time > now)
            continue;
        const CLocalFields f = day.m_time.GetLocalFields();
        // Weeks passed, rounded up, so the new moment lies after now.
        const std::int64_t nWeeks = (now - day.m_time).GetTotalSeconds() / (7 * 86400LL) + 1;
        CTime next(f.nYear, f.nMonth, f.nDay + static_cast<int>(7 * nWeeks), f.nHour, f.nMinute, f.nSecond);
        // Near a daylight saving change the same clock time may still lie
        // at or before now: one more week then.
        if (next <= now)
            next = CTime(f.nYear, f.nMonth, f.nDay + static_cast<int>(7 * (nWeeks + 1)), f.nHour, f.nMinute, f.nSecond);
        day.m_time = next;
    }
}

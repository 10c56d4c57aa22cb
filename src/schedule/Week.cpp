#include "schedule/Week.h"

#include "CivilDays.h"

namespace {

// The moment at time's local time of day, nDays local days after date's date.
CTime OnDayAfter(const CLocalFields& date, std::int64_t nDays, const CLocalFields& time)
{
    return CTime(date.nYear, date.nMonth, static_cast<int>(date.nDay + nDays), time.nHour, time.nMinute, time.nSecond);
}

} // namespace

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
        day.m_time = OnDayAfter(today, (i - w + 7) % 7, day.m_time.GetLocalFields());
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
        // later date than today's.
        const std::int64_t nDays = (nToday - LocalDayNumber(f)) / 7 * 7;
        const CTime next = OnDayAfter(f, nDays, f);
        day.m_time = next > now ? next : OnDayAfter(f, nDays + 7, f);
    }
}

/*
 * Keeps an entry's moment and its time of day in step: each setter here writes both, and a new
 * time of day alone is set on the local date the moment already has.
 */
#include "schedule/DayAlarm.h"

#include <cstdint>

void CDayAlarm::SetMoment(CTime moment)
{
    m_time = moment;
    const CLocalFields f = moment.GetLocalFields();
    m_timeOfDay = CTimeOfDay{f.nHour, f.nMinute, f.nSecond};
}

void CDayAlarm::SetOnDate(int nYear, int nMonth, int nDay, CTimeOfDay time)
{
    m_time = CTime(nYear, nMonth, nDay, time.nHour, time.nMinute, time.nSecond);
    // What carries over goes to the date, as in the moment; no int field
    // overflows the sum.
    constexpr std::int64_t kSecondsPerDay = 86400;
    const std::int64_t nSeconds = std::int64_t{time.nHour} * 3600 + std::int64_t{time.nMinute} * 60 + time.nSecond;
    // The second modulo lifts a negative remainder: 23:59:70 is 86410 s and leaves 00:00:10, while
    // -10 s becomes 86390, 23:59:50.
    const std::int64_t nOfDay = (nSeconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    m_timeOfDay = CTimeOfDay{static_cast<int>(nOfDay / 3600), static_cast<int>(nOfDay / 60 % 60),
                             static_cast<int>(nOfDay % 60)};
}

void CDayAlarm::SetTimeOfDay(CTimeOfDay time)
{
    const CLocalFields f = m_time.GetLocalFields();
    SetOnDate(f.nYear, f.nMonth, f.nDay, time);
}

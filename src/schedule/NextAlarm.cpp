/*
 * Both searches walk the week once from the local weekday of now, passing over skipped entries and
 * moments not after now; one stops at the first hit, the other compares moments.
 */
#include "schedule/NextAlarm.h"

std::optional<int> FindNextAlarmDay(const CWeek& week, CTime now)
{
    const int w = now.GetLocalFields().nDayOfWeek;
    for (int k = 0; k < 7; ++k) {
        const int i = (w + k) % 7;
        const CDayAlarm& entry = week[static_cast<std::size_t>(i)];
        if (entry.m_nSkip != 1 && entry.m_time > now)
            return i;
    }
    return std::nullopt;
}

std::optional<int> FindSoonestAlarmDay(const CWeek& week, CTime now)
{
    const int w = now.GetLocalFields().nDayOfWeek;
    std::optional<int> soonest;
    for (int k = 0; k < 7; ++k) {
        const int i = (w + k) % 7;
        const CDayAlarm& entry = week[static_cast<std::size_t>(i)];
        if (entry.m_nSkip == 1 || entry.m_time <= now)
            continue;
        // Strictly earlier, so of two equal moments the one met first in the walk stays.
        if (!soonest || entry.m_time < week[static_cast<std::size_t>(*soonest)].m_time)
            soonest = i;
    }
    return soonest;
}

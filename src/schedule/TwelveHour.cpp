/*
 * Converts hours between the 24-hour and 12-hour forms; SetTwelveHourTime reads the entry's m_nPM,
 * so that must be set before the call.
 */
#include "schedule/TwelveHour.h"

#include <cstdint>

CTwelveHour ToTwelveHour(int nHour)
{
    if (nHour == 0)
        return {12, false};
    if (nHour == 12)
        return {12, true};
    if (nHour > 12)
        return {nHour - 12, true};
    return {nHour, false};
}

int FromTwelveHour(int nHour12, int nPM)
{
    // Handled before the PM branch, where 12 PM would become 24, midnight of the next day.
    if (nHour12 == 12 || nHour12 == 0)
        return nPM == 1 ? 12 : 0;
    if (nPM == 1) {
        // An hour that failed validation may be huge; keep the sum in range.
        const std::int64_t n = static_cast<std::int64_t>(nHour12) + 12;
        return n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
    }
    return nHour12;
}

void SetTwelveHourTime(CDayAlarm& entry, int nHour12, int nMinute)
{
    entry.SetTimeOfDay(CTimeOfDay{FromTwelveHour(nHour12, entry.m_nPM), nMinute, 0});
}

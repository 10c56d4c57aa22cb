#include "schedule/TwelveHour.h"

#include <cstdint>

CTwelveHour ToTwelveHour(int nHour)
{
    if (nHour == 0)
        return {12, 0};
    if (nHour == 12)
        return {12, 1};
    if (nHour > 12)
        return {nHour - 12, 1};
    return {nHour, 0};
}

int FromTwelveHour(int nHour12, int bPM)
{
    if (nHour12 == 12 || nHour12 == 0)
        return bPM == 1 ? 12 : 0;
    if (bPM == 1) {
        // An hour that failed validation may be huge; keep the sum in range.
        const std::int64_t n = static_cast<std::int64_t>(nHour12) + 12;
        return n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
    }
    return nHour12;
}

void SetTwelveHourTime(CDayAlarm& entry, int nHour12, int nMinute)
{
    entry.SetTimeOfDay(CTimeOfDay{FromTwelveHour(nHour12, entry.m_bPM), nMinute, 0});
}

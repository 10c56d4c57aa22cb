/*
 * Converts hours between the 24-hour clock and the 12-hour form with its PM flag, and builds
 * moments on an entry's own date from either form.
 */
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
    // Twelve has to be settled before the general PM case, which would turn 12 PM into hour 24.
    if (nHour12 == 12 || nHour12 == 0)
        return bPM == 1 ? 12 : 0;
    if (bPM == 1) {
        // An hour that failed validation may be huge; keep the sum in range.
        const std::int64_t n = static_cast<std::int64_t>(nHour12) + 12;
        return n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
    }
    return nHour12;
}

CTime MakeAlarmMoment(const CDayAlarm& entry, int nHour12, int nMinute)
{
    return MomentOnEntryDate(entry, FromTwelveHour(nHour12, entry.m_bPM), nMinute);
}

CTime MomentOnEntryDate(const CDayAlarm& entry, int nHour, int nMinute)
{
    const CLocalFields f = entry.m_time.GetLocalFields();
    return CTime(f.nYear, f.nMonth, f.nDay, nHour, nMinute, 0);
}

#pragma once

#include "schedule/TimeSpan.h"

#include <cstdint>
#include <string>

// The local-time fields of a moment, as the C library's localtime() gives them.
struct CLocalFields {
    int nYear = 1970;   // e.g. 2026
    int nMonth = 1;     // 1-12
    int nDay = 1;       // 1-31
    int nHour = 0;      // 0-23
    int nMinute = 0;    // 0-59
    int nSecond = 0;    // 0-60
    int nDayOfWeek = 4; // 0 = Sunday ... 6 = Saturday
};

// A moment: a signed 64-bit count of seconds since 1970-01-01 00:00:00 UTC.
//
// Only moments from 1970-01-01 00:00:00 UTC (kFirst) to 2999-12-31 23:59:59
// UTC (kLast) exist: Windows' C runtime converts no moment before 1970 and
// no local date after the year 3000, and stopping at the end of 2999 UTC
// keeps every local date of the range within that in every zone, so both
// systems convert every moment and agree at the ends. Every way of making a
// moment clamps to that range: a moment built from local fields that lie
// before it is the first moment, one that lies after it is the last moment,
// and arithmetic saturates at both ends, whatever the span. So every CTime
// is valid and its local fields can always be read.
class CTime {
public:
    static constexpr std::int64_t kFirst = 0;
    static constexpr std::int64_t kLast = 32503679999;

    constexpr CTime() = default;
    // Clamped to [kFirst, kLast].
    constexpr explicit CTime(std::int64_t nTime) : m_nTime(Clamp(nTime)) {}

    // Built from local fields of the Gregorian calendar; fields out of their
    // range carry over (hour 25 is 01:00 the next day, day 32 of January is
    // February 1). A local time that the zone skips, in the gap of a change
    // forward, moves forward by the gap's length: 02:30 on a night whose
    // clocks jump from 02:00 to 03:00 is 03:30. A local time that occurs
    // twice, in the hour repeated at a change back, is its first occurrence.
    // The zone's offsets alone decide, so the result is the same on every
    // system and whatever was built before.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

    // The system clock, as time() reads it.
    static CTime Now();

    constexpr std::int64_t GetTime() const { return m_nTime; }

    CLocalFields GetLocalFields() const;

    // Formats the local fields. Codes: %A full weekday name, %B full month
    // name (both in English whatever the locale), %d day of month 01-31,
    // %Y four-digit year, %H hour 00-23, %M minute 00-59, %S second 00-59,
    // %% a percent sign. Every other character is copied unchanged.
    std::string Format(const char* pszFormat) const;

    friend constexpr CTime operator+(CTime t, CTimeSpan span) { return CTime(Add(t.m_nTime, span.GetTotalSeconds())); }
    friend constexpr CTime operator-(CTime t, CTimeSpan span)
    {
        return CTime(Subtract(t.m_nTime, span.GetTotalSeconds()));
    }
    friend constexpr CTimeSpan operator-(CTime a, CTime b) { return CTimeSpan(a.m_nTime - b.m_nTime); }
    friend constexpr bool operator==(CTime, CTime) = default;
    friend constexpr auto operator<=>(CTime, CTime) = default;

private:
    static constexpr std::int64_t Clamp(std::int64_t n) { return n < kFirst ? kFirst : (n > kLast ? kLast : n); }
    // t + n and t - n for a t in range, clamped: they compare n with the
    // distance to each end, so no span overflows.
    static constexpr std::int64_t Add(std::int64_t t, std::int64_t n)
    {
        return n > kLast - t ? kLast : (n < kFirst - t ? kFirst : t + n);
    }
    static constexpr std::int64_t Subtract(std::int64_t t, std::int64_t n)
    {
        return n < t - kLast ? kLast : (n > t - kFirst ? kFirst : t - n);
    }

    std::int64_t m_nTime = 0;
};

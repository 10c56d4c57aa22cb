#pragma once

#include <cstdint>
#include <string>

// A signed count of seconds between two moments.
class CTimeSpan {
public:
    constexpr CTimeSpan() = default;
    constexpr explicit CTimeSpan(std::int64_t nSeconds) : m_nSeconds(nSeconds) {}

    constexpr std::int64_t GetTotalSeconds() const { return m_nSeconds; }

    // Formats a span of zero or more seconds:
    //   %D  whole days, unpadded (0, 1, ... 12, ...)
    //   %H  hours of the day, 00-23
    //   %M  minutes of the hour, 00-59
    //   %S  seconds of the minute, 00-59
    //   %%  a percent sign
    // Every other character is copied unchanged. A negative span formats as 0.
    std::string Format(const char* pszFormat) const;

    friend constexpr bool operator==(CTimeSpan, CTimeSpan) = default;
    friend constexpr auto operator<=>(CTimeSpan, CTimeSpan) = default;

private:
    std::int64_t m_nSeconds = 0;
};

#pragma once

#include "schedule/Time.h"

#include <cstdint>
#include <string>

// What one tick of the armed countdown shows.
struct CCountdown {
    std::int64_t nRemaining = 0; // seconds left, never below 0
    int nDays = 0;               // nRemaining as whole days,
    int nHours = 0;              // hours of the day, 0-23,
    int nMinutes = 0;            // minutes of the hour, 0-59,
    int nSeconds = 0;            // and seconds of the minute, 0-59
    int nPercent = 0;            // share of the wait that has passed, truncated toward zero
    std::string strPercent;      // "42%" below 100, "100%" when due
    bool bDue = false;           // the alarm moment is at or before now
};

// One tick at now for the alarm moment; nTotalSeconds is the wait recorded
// at arming, and a total of 0 is set to 1.
CCountdown CountdownTick(CTime now, CTime alarm, std::int64_t& nTotalSeconds);

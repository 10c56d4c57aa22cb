#include "schedule/Countdown.h"

#include <cmath>
#include <limits>

CCountdown CountdownTick(CTime now, CTime alarm, std::int64_t& nTotalSeconds)
{
    CCountdown tick;
    std::int64_t remaining = (alarm - now).GetTotalSeconds();
    if (remaining < 1)
        remaining = 0;
    tick.nRemaining = remaining;
    // The range of moments spans fewer days than an int holds.
    tick.nDays = static_cast<int>(remaining / 86400);
    tick.nHours = static_cast<int>(remaining / 3600 % 24);
    tick.nMinutes = static_cast<int>(remaining / 60 % 60);
    tick.nSeconds = static_cast<int>(remaining % 60);

    const std::int64_t elapsed = nTotalSeconds - remaining;
    if (nTotalSeconds == 0)
        nTotalSeconds = 1;
    const double percent = std::trunc(static_cast<double>(elapsed) / static_cast<double>(nTotalSeconds) * 100);
    // A clock set far back can give a share beyond int; keep it representable.
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    tick.nPercent = static_cast<int>(percent < kMin ? kMin : (percent > kMax ? kMax : percent));
    if (tick.nPercent < 100)
        tick.strPercent = std::to_string(tick.nPercent) + "%";

    tick.bDue = alarm <= now;
    if (tick.bDue)
        tick.strPercent = "100%";
    return tick;
}

/*
 * Splits the time left until an alarm into days down to seconds and works out how much of the
 * caller's total has elapsed.
 */
#include "schedule/Countdown.h"

#include <cmath>
#include <limits>

CCountdown CountdownTick(CTime now, CTime alarm, int& nTotalSeconds)
{
    CCountdown tick;
    std::int64_t remaining = (alarm - now).GetTotalSeconds();
    if (remaining < 1)
        remaining = 0;
    tick.nRemaining = static_cast<int>(remaining);
    tick.nDays = tick.nRemaining / 86400;
    tick.nHours = tick.nRemaining / 3600 % 24;
    tick.nMinutes = tick.nRemaining / 60 % 60;
    tick.nSeconds = tick.nRemaining % 60;

    const std::int64_t elapsed = static_cast<std::int64_t>(nTotalSeconds) - remaining;
    // Elapsed is already taken from the old total, so 0 with 10 s left gives -10 / 1, or -1000%;
    // the 1 stays with the caller.
    if (nTotalSeconds == 0)
        nTotalSeconds = 1;
    const double percent = std::trunc(static_cast<double>(elapsed) / nTotalSeconds * 100);
    // A clock set far back can give a share beyond int; keep it representable.
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    tick.nPercent = static_cast<int>(percent < kMin ? kMin : (percent > kMax ? kMax : percent));
    if (tick.nPercent < 100)
        tick.strPercent = std::to_string(tick.nPercent) + "%";

    // Corrects the text only: with a total of 0 and nothing left, nPercent stays 0.
    tick.bDue = alarm <= now;
    if (tick.bDue)
        tick.strPercent = "100%";
    return tick;
}

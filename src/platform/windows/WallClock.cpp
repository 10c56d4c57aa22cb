/*
 * Joins the two halves of the system's FILETIME into one signed 64-bit count.
 */
#include "WallClock.h"

#include <windows.h>

std::int64_t WallClockTicks()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

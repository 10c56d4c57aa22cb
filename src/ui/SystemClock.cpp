/*
 * Reads the system's wall clock, as a CTime or as milliseconds since the epoch.
 */
#include "SystemClock.h"

#include <chrono>

CTime CSystemClock::Now()
{
    return CTime::GetCurrentTime();
}

std::int64_t CSystemClock::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

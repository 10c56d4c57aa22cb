// <windows.h> comes first on purpose: its macros (GetCurrentTime once
// renamed a member of CTime) must leave schedule/Time.h as it is.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "schedule/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

std::int64_t SystemClockSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TEST(TimeNowTest, ReadsTheSystemClock)
{
    const std::int64_t nBefore = SystemClockSeconds();
    const CTime now = CTime::Now();
    const std::int64_t nAfter = SystemClockSeconds();
    // time() may lag the precise clock by a few milliseconds.
    EXPECT_GE(now.GetTime(), nBefore - 1);
    EXPECT_LE(now.GetTime(), nAfter);
}

} // namespace

#pragma once

#include <cstdint>

// What tests change through the environment, read here for every face:
//   DOZEMARK_CLOCK_OFFSET_SECONDS shifts the clock and the alarm timer, so
//     that tests reach an alarm's minute in seconds;
//   DOZEMARK_SNOOZE_SECONDS shortens Snooze.
struct CTestSettings {
    std::int64_t nClockOffsetSeconds = 0;
    int nSnoozeSeconds;
};

// The seconds the clock is shifted by: 0 when the value is absent, not a
// whole number, or beyond the clock's range.
std::int64_t ClockOffsetSeconds(const char* pszValue);
// How long Snooze waits: its usual length when the value is absent, not a
// whole number, or outside 1 second to a day.
int SnoozeSeconds(const char* pszValue);
CTestSettings TestSettingsFromEnvironment();

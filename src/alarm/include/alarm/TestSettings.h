#pragma once

#include <cstdint>
#include <optional>

class CAlarmRun;

// What tests change through the environment, read here for every face:
//   DOZEMARK_CLOCK_OFFSET_SECONDS shifts the clock and the alarm timer, so
//     that tests reach an alarm's minute in seconds;
//   DOZEMARK_SNOOZE_SECONDS shortens Snooze, DOZEMARK_RING_SECONDS the
//     ring, over what the user chose.
struct CTestSettings {
    std::int64_t nClockOffsetSeconds = 0;
    std::optional<int> nSnoozeSeconds;
    std::optional<int> nRingSeconds;
};

// The seconds the clock is shifted by: 0 when the value is absent, not a
// whole number, or beyond the clock's range.
std::int64_t ClockOffsetSeconds(const char* pszValue);
// A length in seconds: none when the value is absent, not a whole number,
// or outside 1 second to a day.
std::optional<int> TestSeconds(const char* pszValue);
CTestSettings TestSettingsFromEnvironment();
// The lengths tests give, over those the run has.
void ApplyTestSettings(const CTestSettings& settings, CAlarmRun& run);

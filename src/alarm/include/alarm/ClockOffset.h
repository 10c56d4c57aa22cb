#pragma once

#include <cstdint>

// The seconds that DOZEMARK_CLOCK_OFFSET_SECONDS shifts the clock and the
// alarm timer by, so that tests reach an alarm's minute in seconds: 0 when
// the value is absent, not a whole number, or beyond the clock's range.
std::int64_t ClockOffsetSeconds(const char* pszValue);

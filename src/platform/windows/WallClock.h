#pragma once

#include <cstdint>

// The wall clock as Windows keeps it: 100 ns ticks since 1601-01-01 UTC.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMs = 10'000;
// 1970-01-01 00:00:00 UTC in ticks.
constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;

// The wall clock to the tick, as precisely as the system reads it.
std::int64_t WallClockTicks();

#pragma once

#include "schedule/Time.h"

#include <chrono>

// The wall clock.
class CClock {
public:
    virtual ~CClock() = default;
    // The current moment, to the second.
    virtual CTime Now() = 0;
    // The current wall-clock time in milliseconds since 1970, for timing
    // ticks onto whole seconds.
    virtual std::int64_t NowMs() = 0;
};

#pragma once

#include "alarm/Clock.h"

#include <cstdint>

// The machine's wall clock, shifted by nOffsetSeconds (0 but in tests that
// bring an alarm's moment near without waiting for it).
class CWinClock : public CClock {
public:
    explicit CWinClock(std::int64_t nOffsetSeconds = 0);

    CTime Now() override;
    std::int64_t NowMs() override;

private:
    std::int64_t m_nOffsetMs;
};

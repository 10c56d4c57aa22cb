#pragma once

#include "platform/Clock.h"

// The machine's wall clock.
class CSystemClock : public CClock {
public:
    CTime Now() override;
    std::int64_t NowMs() override;
};

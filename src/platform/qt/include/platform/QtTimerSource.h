#pragma once

#include "alarm/OneShotTimer.h"

// The engine's one-shot timers on Qt's event loop.
class CQtTimerSource : public CTimerSource {
public:
    std::unique_ptr<COneShotTimer> Make(std::function<void()> onTimeout) override;
};

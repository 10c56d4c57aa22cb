#pragma once

#include <functional>
#include <memory>

// A short wait that runs its handler once, from the event loop.
class COneShotTimer {
public:
    virtual ~COneShotTimer() = default;
    // Starts the wait for nMs from now, replacing any wait begun before.
    virtual void Start(int nMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// Makes the one-shot timers of the face's event loop. They are precise to
// the millisecond: the ringing's tones and the countdown's seconds ride on them.
class CTimerSource {
public:
    virtual ~CTimerSource() = default;
    virtual std::unique_ptr<COneShotTimer> Make(std::function<void()> onTimeout) = 0;
};

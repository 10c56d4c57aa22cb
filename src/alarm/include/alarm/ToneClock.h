#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

// The time CPacedToneOutput keeps its pace by, with every wait it makes on
// that time: the caller's pause before an early tone, the sound thread's
// wait for work or for its idle deadline, the destructor's wait for the
// thread. The program's outputs run on the steady clock; tests give one
// whose time moves only when they say. Both the caller's thread and the
// sound thread use it at once.
class CToneClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~CToneClock() = default;

    virtual TimePoint Now() const = 0;
    // Returns once Now() has reached due, or a little before on systems
    // whose sleeps wake early.
    virtual void SleepUntil(TimePoint due) = 0;
    // Waits on cv, whose mutex lock holds, until cv is notified or, when
    // given, due has come; like any wait on a condition variable it may
    // also return for no reason, so the caller looks again.
    virtual void WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                           std::optional<TimePoint> due) = 0;
};

// The steady clock, for the outputs of the program. It outlives every
// sound thread, even one left behind stuck in its device.
std::shared_ptr<CToneClock> SteadyToneClock();

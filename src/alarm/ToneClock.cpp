/*
 * Supplies the tone clock that runs on real time, based on steady_clock so that changes to the
 * system time do not move its deadlines.
 */
#include "alarm/ToneClock.h"

#include <thread>

namespace {

class CSteadyToneClock : public CToneClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }

    void SleepUntil(TimePoint due) override { std::this_thread::sleep_until(due); }

    void WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                   std::optional<TimePoint> due) override
    {
        // Either wait may wake without a notification, so callers must check their condition
        // again.
        if (due)
            cv.wait_until(lock, *due);
        else
            cv.wait(lock);
    }
};

} // namespace

std::shared_ptr<CToneClock> SteadyToneClock()
{
    static const std::shared_ptr<CToneClock> pClock = std::make_shared<CSteadyToneClock>();
    return pClock;
}

#include "MessagePump.h"
#include "platform/WinLoop.h"
#include "platform/WinTimerSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How late a timeout may come: a few milliseconds, on a busy machine too;
// a timer of the system's default resolution would often be 15.6 ms late.
constexpr long long kToleranceUs = 10000;

long long MicrosSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// The source's first timeout has been run, so that starting its thread
// and running its code the first time is not counted.
class WinTimerSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bool bFired = false;
        const auto pTimer = m_source.Make([&] { bFired = true; });
        pTimer->Start(0);
        ASSERT_TRUE(PumpUntil([&] { return bFired; }, 1000));
    }

    CWinLoop m_loop;
    CWinTimerSource m_source{m_loop};
};

} // namespace

// Started in one order, they time out in the order of their ends, each once,
// no earlier than asked and only a little later, from the loop's thread.
TEST_F(WinTimerSourceTest, TimersFireInOrderOfTheirEndsOnTime)
{
    const DWORD nLoopThread = GetCurrentThreadId();
    struct Fired {
        int nMs;
        long long nMicros;
        bool bOnLoopThread;
    };
    std::vector<Fired> fired;
    std::vector<std::unique_ptr<COneShotTimer>> timers;
    const Clock::time_point start = Clock::now();
    for (const int nMs : {60, 0, 20, 40}) {
        timers.push_back(m_source.Make([&fired, nMs, start, nLoopThread] {
            fired.push_back({nMs, MicrosSince(start), GetCurrentThreadId() == nLoopThread});
        }));
        timers.back()->Start(nMs);
        EXPECT_TRUE(timers.back()->IsActive());
    }
    EXPECT_TRUE(fired.empty());
    PumpUntil([&] { return fired.size() == 4; }, 1000);
    PumpFor(100);
    ASSERT_EQ(fired.size(), 4u);
    const int kOrder[] = {0, 20, 40, 60};
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(fired[n].nMs, kOrder[n]);
        EXPECT_GE(fired[n].nMicros, kOrder[n] * 1000LL) << kOrder[n] << " ms";
        EXPECT_LT(fired[n].nMicros, kOrder[n] * 1000LL + kToleranceUs) << kOrder[n] << " ms";
        EXPECT_TRUE(fired[n].bOnLoopThread);
    }
    for (const auto& pTimer : timers)
        EXPECT_FALSE(pTimer->IsActive());
}

// Stop cancels, even a timeout already due but not yet run; Start replaces
// the wait begun before.
TEST_F(WinTimerSourceTest, StopCancelsAndStartReplaces)
{
    std::string strFired;
    auto pStopped = m_source.Make([&] { strFired += 'S'; });
    auto pDue = m_source.Make([&] { strFired += 'D'; });
    auto pRestarted = m_source.Make([&] { strFired += 'R'; });
    pStopped->Start(20);
    pRestarted->Start(0);
    pDue->Start(0);
    // Until the thread has posted the due timeouts, without running them.
    ASSERT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_POSTMESSAGE, 0), WAIT_OBJECT_0);
    pStopped->Stop();
    pDue->Stop();
    const Clock::time_point restart = Clock::now();
    pRestarted->Start(80);
    EXPECT_FALSE(pStopped->IsActive());
    EXPECT_FALSE(pDue->IsActive());
    long long nRestartedUs = 0;
    PumpUntil([&] { return !strFired.empty(); }, 500);
    nRestartedUs = MicrosSince(restart);
    PumpFor(100);
    EXPECT_EQ(strFired, "R");
    EXPECT_GE(nRestartedUs, 80000);
    EXPECT_LT(nRestartedUs, 80000 + kToleranceUs);
}

// A run of 50 ms waits, each started from the timeout before, as the
// ringing's tones are: the run keeps to the clock, and a handler may
// destroy its own timer.
TEST_F(WinTimerSourceTest, ChainedTimeoutsKeepThePaceAndMayDestroyTheTimer)
{
    int nTicks = 0;
    std::unique_ptr<COneShotTimer> pTimer;
    pTimer = m_source.Make([&] {
        if (++nTicks < 20)
            pTimer->Start(50);
        else
            pTimer.reset();
    });
    const Clock::time_point start = Clock::now();
    pTimer->Start(50);
    PumpUntil([&] { return pTimer == nullptr; }, 3000);
    const long long nMicros = MicrosSince(start);
    EXPECT_EQ(nTicks, 20);
    EXPECT_GE(nMicros, 1000000);
    // A few milliseconds late each on a busy machine; timers of the
    // system's default resolution would take 1250 ms.
    EXPECT_LT(nMicros, 1000000 + 20 * 5000) << "the run took " << nMicros << " us";
}

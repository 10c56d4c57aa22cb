#include "alarm/PacedToneOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

// What a CFakeDevice saw and how it behaves, shared with the test: the
// device itself belongs to the output's sound thread, which may outlive
// the output.
struct CDeviceLog {
    std::mutex m_mutex;
    std::condition_variable m_changed;

    // Open() fails while false.
    bool m_bWorks = true;
    // Write() blocks while true, as a device that stops taking data.
    bool m_bHangs = false;
    // What Buffered() says.
    long m_nBuffered = 0;
    std::optional<milliseconds> m_maxPullIn;

    bool m_bOpen = false;
    int m_nOpens = 0;
    int m_nDrains = 0;
    int m_nWritesBegun = 0;
    int m_nBufferedCalls = 0;
    bool m_bDestroyed = false;
    // In a Write() that hangs.
    bool m_bStuck = false;
    // The pitch of each tone written, told from its zero crossings, and its
    // loudest sample.
    std::vector<int> m_freqs;
    std::vector<int> m_peaks;

    // Waits up to timeout for bDone(), called under the lock; its last value.
    template <class Condition>
    bool WaitFor(Condition bDone, milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, bDone);
    }
    // Changes the device's behaviour and wakes whoever waits on it.
    template <class Fn>
    void Set(Fn fn)
    {
        {
            std::lock_guard lock(m_mutex);
            fn();
        }
        m_changed.notify_all();
    }
};

class CFakeDevice : public CToneDevice {
public:
    explicit CFakeDevice(std::shared_ptr<CDeviceLog> pLog) : m_pLog(std::move(pLog)) {}
    ~CFakeDevice() override
    {
        m_pLog->Set([&] { m_pLog->m_bDestroyed = true; });
    }
    bool Open() override
    {
        bool bOk = false;
        m_pLog->Set([&] {
            ++m_pLog->m_nOpens;
            bOk = m_pLog->m_bOpen = m_pLog->m_bWorks;
        });
        return bOk;
    }
    bool IsOpen() const override
    {
        std::lock_guard lock(m_pLog->m_mutex);
        return m_pLog->m_bOpen;
    }
    bool Write(const std::int16_t* pSamples, std::size_t nFrames) override
    {
        std::unique_lock lock(m_pLog->m_mutex);
        ++m_pLog->m_nWritesBegun;
        m_pLog->m_bStuck = m_pLog->m_bHangs;
        m_pLog->m_changed.notify_all();
        m_pLog->m_changed.wait(lock, [&] { return !m_pLog->m_bHangs; });
        m_pLog->m_bStuck = false;
        int nCrossings = 0;
        int nLastSign = 0;
        int nPeak = 0;
        for (std::size_t i = 0; i < nFrames; ++i) {
            nPeak = std::max(nPeak, std::abs(static_cast<int>(pSamples[i])));
            const int nSign = (pSamples[i] > 0) - (pSamples[i] < 0);
            nCrossings += nSign != 0 && nLastSign != 0 && nSign != nLastSign;
            nLastSign = nSign != 0 ? nSign : nLastSign;
        }
        // Two crossings a period.
        m_pLog->m_freqs.push_back(static_cast<int>(nCrossings * std::int64_t{kRate} / (2 * std::int64_t(nFrames))));
        m_pLog->m_peaks.push_back(nPeak);
        m_pLog->m_changed.notify_all();
        return true;
    }
    long Buffered() override
    {
        std::lock_guard lock(m_pLog->m_mutex);
        ++m_pLog->m_nBufferedCalls;
        m_pLog->m_changed.notify_all();
        return m_pLog->m_nBuffered;
    }
    void Drain() override
    {
        m_pLog->Set([&] {
            ++m_pLog->m_nDrains;
            m_pLog->m_bOpen = false;
        });
    }
    void Close() override
    {
        m_pLog->Set([&] { m_pLog->m_bOpen = false; });
    }
    std::optional<milliseconds> MaxPullIn() const override
    {
        std::lock_guard lock(m_pLog->m_mutex);
        return m_pLog->m_maxPullIn;
    }

private:
    std::shared_ptr<CDeviceLog> m_pLog;
};

// Time that moves only when the test advances it or a caller sleeps. A
// sleep moves it to the sleep's end and lets the sound thread catch up, as
// it would while the caller sleeps: it returns once that thread waits again
// or is stuck in the device. Every wait on the clock is known, so that a
// test can tell when the sound thread has done what it was woken for.
class CFakeToneClock : public CToneClock {
public:
    // isStuck tells whether the sound thread is stuck in the device.
    explicit CFakeToneClock(std::function<bool()> isStuck) : m_isStuck(std::move(isStuck)) {}

    TimePoint Now() const override
    {
        std::lock_guard lock(m_mutex);
        return m_now;
    }

    void SleepUntil(TimePoint due) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_now = std::max(m_now, due);
        }
        Moved();
        Settle();
    }

    void WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& cvLock,
                   std::optional<TimePoint> due) override
    {
        CWaiter waiter{&cv, cvLock.mutex(), due, 0};
        {
            std::lock_guard lock(m_mutex);
            if (due && m_now >= *due)
                return;
            waiter.nMove = m_nMoves;
            m_waiters.push_back(&waiter);
        }
        m_changed.notify_all();
        // Woken by the output's own notifications, or by Moved(), which
        // takes cvLock's mutex first, so that no move is missed.
        cv.wait(cvLock);
        {
            std::lock_guard lock(m_mutex);
            std::erase(m_waiters, &waiter);
        }
        m_changed.notify_all();
    }

    void Advance(milliseconds step)
    {
        {
            std::lock_guard lock(m_mutex);
            m_now += step;
        }
        Moved();
    }

    // Until the sound thread waits on the clock, having begun its wait since
    // the time last moved, or is stuck in the device; false after two
    // seconds. Called once the test has seen the sound thread take up what
    // it was handed, so that a wait from before does not count.
    bool Settle()
    {
        const auto giveUp = std::chrono::steady_clock::now() + milliseconds(2000);
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (std::ranges::any_of(m_waiters, [&](const CWaiter* p) { return p->nMove == m_nMoves; }))
                return true;
            lock.unlock();
            const bool bStuck = m_isStuck();
            lock.lock();
            if (bStuck)
                return true;
            if (std::chrono::steady_clock::now() >= giveUp)
                return false;
            // The device does not tell when it gets stuck: look again soon.
            m_changed.wait_for(lock, milliseconds(1));
        }
    }

    // Until some thread waits on the clock for a moment, then moves the time
    // to that moment; false when none did within two seconds.
    bool AdvanceToFirstWait()
    {
        {
            std::unique_lock lock(m_mutex);
            const auto timed = [&] {
                return std::ranges::find_if(m_waiters, [](const CWaiter* p) { return p->due.has_value(); });
            };
            if (!m_changed.wait_for(lock, milliseconds(2000), [&] { return timed() != m_waiters.end(); }))
                return false;
            m_now = std::max(m_now, *(*timed())->due);
        }
        Moved();
        return true;
    }

private:
    struct CWaiter {
        std::condition_variable* pCv;
        std::mutex* pMutex;
        std::optional<TimePoint> due;
        // m_nMoves when the wait began.
        std::uint64_t nMove;
    };

    // Wakes every waiter to look at the new time.
    void Moved()
    {
        std::vector<CWaiter> waiters;
        {
            std::lock_guard lock(m_mutex);
            ++m_nMoves;
            for (const CWaiter* pWaiter : m_waiters)
                waiters.push_back(*pWaiter);
        }
        m_changed.notify_all();
        for (const CWaiter& waiter : waiters) {
            // A waiter holds its mutex until it waits.
            {
                std::lock_guard lock(*waiter.pMutex);
            }
            waiter.pCv->notify_all();
        }
    }

    const std::function<bool()> m_isStuck;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Far from the clock's start, as the steady clock is.
    TimePoint m_now = TimePoint() + std::chrono::hours(1);
    std::uint64_t m_nMoves = 0;
    std::vector<CWaiter*> m_waiters;
};

std::shared_ptr<CFakeToneClock> MakeClock(const std::shared_ptr<CDeviceLog>& pLog)
{
    return std::make_shared<CFakeToneClock>([pLog] {
        std::lock_guard lock(pLog->m_mutex);
        return pLog->m_bStuck;
    });
}

class PacedToneOutputTest : public testing::Test {
protected:
    std::shared_ptr<CDeviceLog> m_pLog = std::make_shared<CDeviceLog>();
    std::shared_ptr<CFakeToneClock> m_pClock = MakeClock(m_pLog);
    CFakeToneClock& m_clock = *m_pClock;
    std::unique_ptr<CPacedToneOutput> m_pOutput =
        std::make_unique<CPacedToneOutput>(std::make_unique<CFakeDevice>(m_pLog), m_pClock);
    const CToneClock::TimePoint m_start = m_clock.Now();

    milliseconds Elapsed() const { return std::chrono::duration_cast<milliseconds>(m_clock.Now() - m_start); }
    std::vector<int> Freqs()
    {
        std::lock_guard lock(m_pLog->m_mutex);
        return m_pLog->m_freqs;
    }
    void ExpectFreqs(const std::vector<int>& expected)
    {
        const std::vector<int> freqs = Freqs();
        ASSERT_EQ(freqs.size(), expected.size());
        for (std::size_t i = 0; i < freqs.size(); ++i)
            EXPECT_NEAR(freqs[i], expected[i], 25) << "tone " << i;
    }
    bool IsOpen()
    {
        std::lock_guard lock(m_pLog->m_mutex);
        return m_pLog->m_bOpen;
    }
};

// A device that takes everything at once: the caller calling back to back
// is held to real time, and every tone is written at its pitch.
TEST_F(PacedToneOutputTest, BackToBackCallsAreHeldToRealTime)
{
    for (int nFreq : {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000})
        EXPECT_TRUE(m_pOutput->Tone(nFreq, 1.0));
    // The eighth goes ahead once seven tones less the lead and the early
    // allowance (75 ms) are heard.
    EXPECT_EQ(Elapsed(), milliseconds(7 * 50 - 75));
    // The ninth is due when one tone and 15 ms are left of the eight.
    EXPECT_EQ(m_pOutput->MsUntilNextTone(), 8 * 50 - 65 - (7 * 50 - 75));
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_freqs.size() == 8; }, milliseconds(2000)));
    ExpectFreqs({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000});
    // Nothing left to hear once the timer's moment has passed.
    ASSERT_TRUE(m_clock.Settle());
    m_clock.Advance(milliseconds(59));
    EXPECT_EQ(m_pOutput->MsUntilNextTone(), 1);
    m_clock.Advance(milliseconds(1));
    EXPECT_EQ(m_pOutput->MsUntilNextTone(), 0);
}

TEST_F(PacedToneOutputTest, FrequenciesOutsideTheRangeAreRefused)
{
    EXPECT_FALSE(m_pOutput->Tone(36, 1.0));
    EXPECT_FALSE(m_pOutput->Tone(15001, 1.0));
    EXPECT_TRUE(m_pOutput->Tone(37, 1.0));
    EXPECT_TRUE(m_pOutput->Tone(15000, 1.0));
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_freqs.size() == 2; }, milliseconds(2000)));
    ExpectFreqs({37, 15000});
}

// Each tone is as loud as its level says, a level beyond 0 to 1 taken as
// the nearer end.
TEST_F(PacedToneOutputTest, ATonesLevelScalesItsLoudness)
{
    const double kLevels[] = {1.0, 0.25, 0.625, 2.0, -1.0};
    for (double dLevel : kLevels)
        EXPECT_TRUE(m_pOutput->Tone(1000, dLevel));
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_peaks.size() == 5; }, milliseconds(2000)));
    std::lock_guard lock(m_pLog->m_mutex);
    const double dFull = m_pLog->m_peaks[0];
    EXPECT_GT(dFull, 0.6 * 32767);
    EXPECT_NEAR(m_pLog->m_peaks[1] / dFull, 0.25, 0.01);
    EXPECT_NEAR(m_pLog->m_peaks[2] / dFull, 0.625, 0.01);
    EXPECT_EQ(m_pLog->m_peaks[3], m_pLog->m_peaks[0]);
    EXPECT_EQ(m_pLog->m_peaks[4], 0);
}

// While the device takes nothing, the caller is never held by it, only the
// newest three tones wait, and the output says it is not answering once one
// call has taken more than a second.
TEST_F(PacedToneOutputTest, StuckDeviceKeepsTheNewestThreeTonesAndStopsAnswering)
{
    m_pLog->Set([&] { m_pLog->m_bHangs = true; });
    EXPECT_TRUE(m_pOutput->Tone(1000, 1.0));
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_nWritesBegun == 1; }, milliseconds(2000)));
    for (int nFreq : {2000, 3000, 4000, 5000, 6000, 7000})
        EXPECT_TRUE(m_pOutput->Tone(nFreq, 1.0));
    // Held to the pace of the tones, no more.
    EXPECT_EQ(Elapsed(), milliseconds(6 * 50 - 75));
    m_clock.Advance(milliseconds(1000) - Elapsed());
    EXPECT_TRUE(m_pOutput->IsAnswering());
    m_clock.Advance(milliseconds(1));
    EXPECT_FALSE(m_pOutput->IsAnswering());
    // Everything handed over is past by now; the stuck device takes no tone
    // sooner than one tone's length.
    EXPECT_EQ(m_pOutput->MsUntilNextTone(), CToneOutput::kToneMs);

    m_pLog->Set([&] { m_pLog->m_bHangs = false; });
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_freqs.size() == 4; }, milliseconds(2000)));
    ExpectFreqs({1000, 5000, 6000, 7000});
    ASSERT_TRUE(m_clock.Settle());
    EXPECT_TRUE(m_pOutput->IsAnswering());
}

// The destructor does not wait for a stuck device beyond its short while;
// the thread it leaves behind finishes with the device once the device lets
// go.
TEST_F(PacedToneOutputTest, DestructorLeavesAStuckThreadBehind)
{
    m_pLog->Set([&] { m_pLog->m_bHangs = true; });
    m_pOutput->Tone(1000, 1.0);
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_nWritesBegun == 1; }, milliseconds(2000)));
    // The destructor's wait is the only one on the clock; should it wait for
    // the device instead, the device lets go so that the test ends.
    bool bWaited = false;
    std::thread timeKeeper([&] {
        bWaited = m_clock.AdvanceToFirstWait();
        if (!bWaited)
            m_pLog->Set([&] { m_pLog->m_bHangs = false; });
    });
    m_pOutput.reset();
    timeKeeper.join();
    EXPECT_TRUE(bWaited);
    EXPECT_EQ(Elapsed(), milliseconds(300));
    EXPECT_FALSE(m_pLog->m_bDestroyed);

    m_pLog->Set([&] { m_pLog->m_bHangs = false; });
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_bDestroyed; }, milliseconds(2000)));
    EXPECT_FALSE(m_pLog->m_bOpen);
    EXPECT_EQ(m_pLog->m_freqs.size(), 1u);
}

// A device that fails is reported, holds no time, and is tried again with
// each tone until it works.
TEST_F(PacedToneOutputTest, FailingDeviceIsReportedAndTriedAgain)
{
    m_pLog->Set([&] { m_pLog->m_bWorks = false; });
    m_pOutput->Tone(1000, 1.0);
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_nOpens == 1; }, milliseconds(2000)));
    ASSERT_TRUE(m_clock.Settle());
    EXPECT_FALSE(m_pOutput->IsAnswering());
    EXPECT_FALSE(m_pOutput->Prepare());
    EXPECT_FALSE(m_pOutput->Tone(1000, 1.0));
    EXPECT_EQ(m_pOutput->MsUntilNextTone(), 0);
    m_pOutput->Release();
    // The first tone, Prepare() and the refused tone each tried it.
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_nOpens == 3; }, milliseconds(2000)));

    m_pLog->Set([&] { m_pLog->m_bWorks = true; });
    m_pOutput->Tone(2000, 1.0);
    ASSERT_TRUE(m_pLog->WaitFor([&] { return !m_pLog->m_freqs.empty(); }, milliseconds(2000)));
    ExpectFreqs({2000});
    ASSERT_TRUE(m_clock.Settle());
    EXPECT_TRUE(m_pOutput->IsAnswering());
    EXPECT_TRUE(m_pOutput->Tone(3000, 1.0));
    EXPECT_EQ(Elapsed(), milliseconds(0));
}

// Prepare() opens the device and keeps it open; Release() with nothing left
// to hear closes it at once; after a tone alone it closes a second later,
// drained.
TEST_F(PacedToneOutputTest, DeviceIsOpenWhilePreparedOrWhileTonesCome)
{
    EXPECT_TRUE(m_pOutput->Prepare());
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_bOpen; }, milliseconds(2000)));
    EXPECT_TRUE(Freqs().empty());
    ASSERT_TRUE(m_clock.Settle());
    m_clock.Advance(milliseconds(1300));
    ASSERT_TRUE(m_clock.Settle());
    EXPECT_TRUE(IsOpen());
    m_pOutput->Release();
    // At once: the clock does not move.
    ASSERT_TRUE(m_pLog->WaitFor([&] { return !m_pLog->m_bOpen; }, milliseconds(2000)));

    m_pOutput->Tone(1000, 1.0);
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_freqs.size() == 1; }, milliseconds(2000)));
    ASSERT_TRUE(m_clock.Settle());
    m_clock.Advance(milliseconds(999));
    ASSERT_TRUE(m_clock.Settle());
    EXPECT_TRUE(IsOpen());
    m_clock.Advance(milliseconds(1));
    ASSERT_TRUE(m_pLog->WaitFor([&] { return !m_pLog->m_bOpen; }, milliseconds(2000)));
    EXPECT_EQ(m_pLog->m_nOpens, 2);
    EXPECT_EQ(m_pLog->m_nDrains, 2);
}

// A device that says it holds next to nothing pulls the next tone's moment
// in at once, unless its MaxPullIn() says it does not follow its own count.
TEST_F(PacedToneOutputTest, DeviceCountPullsTheNextToneInWithinItsLimit)
{
    const struct {
        std::optional<milliseconds> maxPullIn;
        bool bPulledIn;
    } cases[] = {{std::nullopt, true}, {milliseconds(1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxPullIn ? "limited" : "unlimited");
        auto pLog = std::make_shared<CDeviceLog>();
        pLog->m_nBuffered = 1;
        pLog->m_maxPullIn = c.maxPullIn;
        auto pClock = MakeClock(pLog);
        CPacedToneOutput output(std::make_unique<CFakeDevice>(pLog), pClock);
        for (int n = 0; n < 4; ++n)
            output.Tone(1000, 1.0);
        // Counted by the clock alone, the next tone is due some 60 ms on.
        ASSERT_TRUE(pLog->WaitFor([&] { return pLog->m_nBufferedCalls == 4; }, milliseconds(2000)));
        ASSERT_TRUE(pClock->Settle());
        EXPECT_EQ(output.MsUntilNextTone() == 0, c.bPulledIn);
    }
}

} // namespace

#include "alarm/PacedToneOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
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
    // The pitch of each tone written, told from its zero crossings.
    std::vector<int> m_freqs;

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
        m_pLog->m_changed.notify_all();
        m_pLog->m_changed.wait(lock, [&] { return !m_pLog->m_bHangs; });
        int nCrossings = 0;
        int nLastSign = 0;
        for (std::size_t i = 0; i < nFrames; ++i) {
            const int nSign = (pSamples[i] > 0) - (pSamples[i] < 0);
            nCrossings += nSign != 0 && nLastSign != 0 && nSign != nLastSign;
            nLastSign = nSign != 0 ? nSign : nLastSign;
        }
        // Two crossings a period.
        m_pLog->m_freqs.push_back(static_cast<int>(nCrossings * std::int64_t{kRate} / (2 * std::int64_t(nFrames))));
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

// Polls the output, which offers nothing to wait on, up to timeout.
template <class Condition>
bool PollFor(Condition bDone, milliseconds timeout)
{
    const Clock::time_point end = Clock::now() + timeout;
    while (!bDone() && Clock::now() < end)
        std::this_thread::sleep_for(milliseconds(1));
    return bDone();
}

milliseconds Since(Clock::time_point start)
{
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

class PacedToneOutputTest : public testing::Test {
protected:
    std::shared_ptr<CDeviceLog> m_pLog = std::make_shared<CDeviceLog>();
    std::unique_ptr<CPacedToneOutput> m_pOutput
        = std::make_unique<CPacedToneOutput>(std::make_unique<CFakeDevice>(m_pLog));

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
};

// A device that takes everything at once: the caller calling back to back
// is held to real time, and every tone is written at its pitch.
TEST_F(PacedToneOutputTest, BackToBackCallsAreHeldToRealTime)
{
    const Clock::time_point start = Clock::now();
    for (int nFreq : {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000})
        EXPECT_TRUE(m_pOutput->Tone(nFreq));
    // The eighth goes ahead once seven tones less the lead and the early
    // allowance (75 ms) are heard.
    EXPECT_GE(Since(start), milliseconds(7 * 50 - 75));
    const int nNextMs = m_pOutput->MsUntilNextTone();
    EXPECT_GT(nNextMs, 0);
    EXPECT_LE(nNextMs, 60);
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_freqs.size() == 8; }, milliseconds(2000)));
    ExpectFreqs({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000});
    // Nothing left to hear once the timer's moment has passed.
    EXPECT_TRUE(PollFor([&] { return m_pOutput->MsUntilNextTone() == 0; }, milliseconds(2000)));
}

TEST_F(PacedToneOutputTest, FrequenciesOutsideTheRangeAreRefused)
{
    EXPECT_FALSE(m_pOutput->Tone(36));
    EXPECT_FALSE(m_pOutput->Tone(15001));
    EXPECT_TRUE(m_pOutput->Tone(37));
    EXPECT_TRUE(m_pOutput->Tone(15000));
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_freqs.size() == 2; }, milliseconds(2000)));
    ExpectFreqs({37, 15000});
}

// While the device takes nothing, the caller is never held by it, only the
// newest three tones wait, and the output says it is not answering.
TEST_F(PacedToneOutputTest, StuckDeviceKeepsTheNewestThreeTonesAndStopsAnswering)
{
    m_pLog->Set([&] { m_pLog->m_bHangs = true; });
    EXPECT_TRUE(m_pOutput->Tone(1000));
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_nWritesBegun == 1; }, milliseconds(2000)));
    for (int nFreq : {2000, 3000, 4000, 5000, 6000, 7000})
        EXPECT_TRUE(m_pOutput->Tone(nFreq));
    EXPECT_TRUE(PollFor([&] { return !m_pOutput->IsAnswering(); }, milliseconds(3000)));
    // Everything handed over is past by now; the stuck device takes no tone
    // sooner than one tone's length.
    EXPECT_EQ(m_pOutput->MsUntilNextTone(), CToneOutput::kToneMs);

    m_pLog->Set([&] { m_pLog->m_bHangs = false; });
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_freqs.size() == 4; }, milliseconds(2000)));
    ExpectFreqs({1000, 5000, 6000, 7000});
    EXPECT_TRUE(PollFor([&] { return m_pOutput->IsAnswering(); }, milliseconds(2000)));
}

// The destructor does not wait for a stuck device; the thread it leaves
// behind finishes with the device once the device lets go.
TEST_F(PacedToneOutputTest, DestructorLeavesAStuckThreadBehind)
{
    m_pLog->Set([&] { m_pLog->m_bHangs = true; });
    m_pOutput->Tone(1000);
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_nWritesBegun == 1; }, milliseconds(2000)));
    const Clock::time_point start = Clock::now();
    m_pOutput.reset();
    EXPECT_LT(Since(start), milliseconds(1000));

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
    m_pOutput->Tone(1000);
    EXPECT_TRUE(PollFor([&] { return !m_pOutput->IsAnswering(); }, milliseconds(2000)));
    EXPECT_FALSE(m_pOutput->Prepare());
    EXPECT_FALSE(m_pOutput->Tone(1000));
    EXPECT_EQ(m_pOutput->MsUntilNextTone(), 0);
    m_pOutput->Release();
    // The first tone, Prepare() and the refused tone each tried it.
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_nOpens == 3; }, milliseconds(2000)));

    m_pLog->Set([&] { m_pLog->m_bWorks = true; });
    m_pOutput->Tone(2000);
    ASSERT_TRUE(m_pLog->WaitFor([&] { return !m_pLog->m_freqs.empty(); }, milliseconds(2000)));
    ExpectFreqs({2000});
    EXPECT_TRUE(PollFor([&] { return m_pOutput->IsAnswering(); }, milliseconds(2000)));
    EXPECT_TRUE(m_pOutput->Tone(3000));
}

// Prepare() opens the device and keeps it open; Release() with nothing left
// to hear closes it at once; after a tone alone it closes a second later,
// drained.
TEST_F(PacedToneOutputTest, DeviceIsOpenWhilePreparedOrWhileTonesCome)
{
    EXPECT_TRUE(m_pOutput->Prepare());
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_bOpen; }, milliseconds(2000)));
    EXPECT_TRUE(m_pLog->m_freqs.empty());
    EXPECT_FALSE(m_pLog->WaitFor([&] { return !m_pLog->m_bOpen; }, milliseconds(1300)));
    Clock::time_point start = Clock::now();
    m_pOutput->Release();
    ASSERT_TRUE(m_pLog->WaitFor([&] { return !m_pLog->m_bOpen; }, milliseconds(2000)));
    EXPECT_LT(Since(start), milliseconds(900));

    start = Clock::now();
    m_pOutput->Tone(1000);
    ASSERT_TRUE(m_pLog->WaitFor([&] { return m_pLog->m_bOpen; }, milliseconds(2000)));
    ASSERT_TRUE(m_pLog->WaitFor([&] { return !m_pLog->m_bOpen; }, milliseconds(3000)));
    EXPECT_GE(Since(start), milliseconds(1000));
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
        CPacedToneOutput output(std::make_unique<CFakeDevice>(pLog));
        for (int n = 0; n < 4; ++n)
            output.Tone(1000);
        // Counted by the clock alone, the next tone is due some 60 ms on.
        ASSERT_TRUE(pLog->WaitFor([&] { return pLog->m_nBufferedCalls == 4; }, milliseconds(2000)));
        EXPECT_EQ(PollFor([&] { return output.MsUntilNextTone() == 0; }, milliseconds(20)), c.bPulledIn);
    }
}

} // namespace

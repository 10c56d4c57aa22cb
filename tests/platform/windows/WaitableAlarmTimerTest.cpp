#include "MessagePump.h"
#include "ThreadWindows.h"
#include "platform/WaitableAlarmTimer.h"
#include "platform/WinClock.h"
#include "platform/WinLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// How late a report may come after its moment.
constexpr std::int64_t kToleranceMs = 50;

// The first whole second at least nAheadMs from now.
CTime SecondAhead(std::int64_t nAheadMs)
{
    return CTime((WallMs() + nAheadMs + 999) / 1000);
}

std::int64_t MsOf(CTime moment)
{
    return moment.GetTime() * 1000LL;
}

// The clock set, as Windows tells it.
void ClockSet()
{
    SendToThreadWindows(WM_TIMECHANGE);
}

// Records the reports as a string, 'F' for Fired and 'C' for ClockChanged,
// with the wall-clock time of the last one, and whether every one came on
// the loop's thread and outside the calls made to the timer.
class WaitableAlarmTimerTest : public ::testing::Test {
protected:
    WaitableAlarmTimerTest()
    {
        m_timer.SetHandlers([this] { Record('F'); }, [this] { Record('C'); });
    }

    void Record(char cReport)
    {
        m_strReports += cReport;
        m_nLastReportMs = WallMs();
        m_bOnLoopThread = m_bOnLoopThread && GetCurrentThreadId() == m_nLoopThread;
    }

    // Dispatches until nMs after the moment, or until nReports reports.
    void PumpPast(CTime moment, std::int64_t nMs, std::size_t nReports = 1)
    {
        PumpUntil([&] { return m_strReports.size() >= nReports; }, static_cast<int>(MsOf(moment) - WallMs() + nMs));
    }

    CWinLoop m_loop;
    const DWORD m_nLoopThread = GetCurrentThreadId();
    CWaitableAlarmTimer m_timer{m_loop};
    std::string m_strReports;
    std::int64_t m_nLastReportMs = 0;
    bool m_bOnLoopThread = true;
};

} // namespace

TEST_F(WaitableAlarmTimerTest, FiresOnceOnItsMomentNotBeforeFromTheLoop)
{
    const CTime moment = SecondAhead(300);
    m_timer.Arm(moment);
    EXPECT_TRUE(m_timer.IsArmed());
    PumpPast(moment, 1000);
    EXPECT_EQ(m_strReports, "F");
    EXPECT_GE(m_nLastReportMs, MsOf(moment));
    EXPECT_LT(m_nLastReportMs, MsOf(moment) + kToleranceMs) << "late by " << m_nLastReportMs - MsOf(moment) << " ms";
    EXPECT_FALSE(m_timer.IsArmed());
    EXPECT_TRUE(m_bOnLoopThread);
    PumpFor(300);
    EXPECT_EQ(m_strReports, "F");
}

TEST_F(WaitableAlarmTimerTest, PastMomentFiresFromTheLoopNotInsideArm)
{
    const std::int64_t nNow = WallMs() / 1000;
    for (const CTime moment : {CTime(), CTime(nNow - 3600), CTime(nNow)}) {
        m_strReports.clear();
        m_timer.Arm(moment);
        EXPECT_EQ(m_strReports, "") << moment.GetTime();
        const std::int64_t nArmedMs = WallMs();
        PumpUntil([&] { return !m_strReports.empty(); }, 1000);
        EXPECT_EQ(m_strReports, "F") << moment.GetTime();
        EXPECT_LT(m_nLastReportMs, nArmedMs + kToleranceMs) << moment.GetTime();
        EXPECT_FALSE(m_timer.IsArmed()) << moment.GetTime();
    }
    EXPECT_TRUE(m_bOnLoopThread);
}

TEST_F(WaitableAlarmTimerTest, ArmReplacesTheMoment)
{
    enum EWhen { kPast, kSoon, kFar };
    const struct {
        EWhen first;
        EWhen second;
    } kCases[] = {{kSoon, kFar}, {kFar, kSoon}, {kFar, kPast}, {kPast, kFar}, {kPast, kSoon}};
    for (const auto& c : kCases) {
        const CTime soon = SecondAhead(300);
        const auto At = [soon](EWhen when) {
            return when == kPast ? CTime(soon.GetTime() - 3600) : when == kSoon ? soon : CTime(soon.GetTime() + 3600);
        };
        const std::string strCase = std::to_string(c.first) + " then " + std::to_string(c.second);
        m_strReports.clear();
        m_timer.Arm(At(c.first));
        m_timer.Arm(At(c.second));
        const std::int64_t nArmedMs = WallMs();
        PumpPast(soon, 300);
        if (c.second == kFar) {
            EXPECT_EQ(m_strReports, "") << strCase;
            EXPECT_TRUE(m_timer.IsArmed()) << strCase;
        } else {
            const std::int64_t nDueMs = c.second == kSoon ? MsOf(soon) : nArmedMs;
            EXPECT_EQ(m_strReports, "F") << strCase;
            EXPECT_GE(m_nLastReportMs, nDueMs) << strCase;
            EXPECT_LT(m_nLastReportMs, nDueMs + kToleranceMs) << strCase;
        }
        m_timer.Disarm();
    }
}

TEST_F(WaitableAlarmTimerTest, DisarmedTimerStaysSilentAndCanBeArmedAgain)
{
    const CTime soon = SecondAhead(300);
    for (const CTime moment : {CTime(soon.GetTime() - 3600), soon}) {
        m_timer.Arm(moment);
        m_timer.Disarm();
        EXPECT_FALSE(m_timer.IsArmed()) << moment.GetTime();
    }
    PumpPast(soon, 300);
    EXPECT_EQ(m_strReports, "");

    m_timer.Arm(CTime());
    PumpUntil([&] { return !m_strReports.empty(); }, 1000);
    EXPECT_EQ(m_strReports, "F");
}

TEST_F(WaitableAlarmTimerTest, HandlersMayArmAgainOrDestroyTheTimer)
{
    int nFired = 0;
    m_timer.SetHandlers(
        [this, &nFired] {
            Record('F');
            if (++nFired < 3)
                m_timer.Arm(CTime());
        },
        {});
    m_timer.Arm(CTime());
    PumpFor(300);
    EXPECT_EQ(m_strReports, "FFF");
    EXPECT_FALSE(m_timer.IsArmed());

    auto pTimer = std::make_unique<CWaitableAlarmTimer>(m_loop);
    int nOwnerFired = 0;
    pTimer->SetHandlers(
        [&pTimer, &nOwnerFired] {
            ++nOwnerFired;
            pTimer.reset();
        },
        {});
    pTimer->Arm(CTime());
    PumpFor(300);
    EXPECT_EQ(nOwnerFired, 1);
    EXPECT_EQ(pTimer, nullptr);
}

// Setting the clock is not for a test; what Windows then sends to every
// top-level window is sent here, and the real timer watched from there.
TEST_F(WaitableAlarmTimerTest, TimeChangeReportsAndKeepsTheMoment)
{
    const CTime moment = SecondAhead(300);
    m_timer.Arm(moment);
    ClockSet();
    EXPECT_EQ(m_strReports, "C");
    EXPECT_TRUE(m_timer.IsArmed());
    PumpPast(moment, 1000, 2);
    EXPECT_EQ(m_strReports, "CF");
    EXPECT_GE(m_nLastReportMs, MsOf(moment));
    EXPECT_LT(m_nLastReportMs, MsOf(moment) + kToleranceMs);
}

TEST_F(WaitableAlarmTimerTest, TimeChangePastTheMomentReportsThenFiresOnce)
{
    // Armed for a moment already past, as when the clock was set forward
    // past it, with the change told before the loop ran.
    m_timer.Arm(CTime(WallMs() / 1000 - 1));
    ClockSet();
    PumpFor(300);
    EXPECT_EQ(m_strReports, "CF");
    EXPECT_FALSE(m_timer.IsArmed());

    // Not armed: nothing to tell.
    m_strReports.clear();
    ClockSet();
    PumpFor(100);
    EXPECT_EQ(m_strReports, "");
}

// With an offset, the timer and the clock with the same offset agree: the
// moment comes when the shifted clock reaches it, days away from the real
// one either way, and the epoch is long past.
TEST_F(WaitableAlarmTimerTest, OffsetTimerFiresWhenTheShiftedClockReachesTheMoment)
{
    for (const std::int64_t nOffset : {3 * 86400LL + 17, -2 * 86400LL - 5}) {
        CWinClock clock(nOffset);
        CWaitableAlarmTimer timer(m_loop, nOffset);
        std::int64_t nReportMs = 0;
        timer.SetHandlers([&] { nReportMs = clock.NowMs(); }, {});
        const CTime moment((clock.NowMs() + 300 + 999) / 1000);
        timer.Arm(moment);
        PumpUntil([&] { return nReportMs != 0; }, 2000);
        EXPECT_GE(nReportMs, MsOf(moment)) << nOffset << ": early or never";
        EXPECT_LT(nReportMs, MsOf(moment) + kToleranceMs) << nOffset << ": late or never";

        nReportMs = 0;
        timer.Arm(CTime());
        const std::int64_t nArmedMs = clock.NowMs();
        PumpUntil([&] { return nReportMs != 0; }, 1000);
        EXPECT_GE(nReportMs, nArmedMs) << nOffset << ": the epoch never fired";
        EXPECT_LT(nReportMs, nArmedMs + kToleranceMs) << nOffset << ": the epoch did not fire at once";
    }
}

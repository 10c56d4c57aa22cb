#include "platform/SystemClock.h"
#include "platform/TimerFdAlarmTimer.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::int64_t kNsPerMs = 1'000'000;
// How late a report may come after its moment.
constexpr std::int64_t kToleranceNs = 50 * kNsPerMs;

// The wall clock to the nanosecond.
std::int64_t RealNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * kNsPerSecond + now.tv_nsec;
}

// The first whole second at least nAheadMs from now.
CTime SecondAhead(std::int64_t nAheadMs)
{
    return CTime((RealNowNs() + nAheadMs * kNsPerMs + kNsPerSecond - 1) / kNsPerSecond);
}

std::int64_t NsOf(CTime moment)
{
    return moment.GetTime() * kNsPerSecond;
}

// This thread's voluntary context switches: each time it blocked.
long VoluntarySwitches()
{
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return -1;
}

// Lets the tests report a set clock: either handing a read result straight
// to the timer, or turning the next real read into ECANCELED, which drops the
// expiry just as the kernel's read does when the clock was set.
class CReadableAlarmTimer : public CTimerFdAlarmTimer {
public:
    using CTimerFdAlarmTimer::HandleRead;

    bool m_bCancelNextRead = false;

protected:
    int ReadExpiry() override
    {
        const int nError = CTimerFdAlarmTimer::ReadExpiry();
        return std::exchange(m_bCancelNextRead, false) ? ECANCELED : nError;
    }
};

// Records the reports as a string, 'F' for Fired and 'C' for ClockChanged,
// with the wall-clock time of the last one.
class AlarmTimerTest : public ::testing::Test {
protected:
    AlarmTimerTest()
    {
        m_timer.SetHandlers([this] { Record('F'); }, [this] { Record('C'); });
        m_deadline.setSingleShot(true);
        m_deadline.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_deadline, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance())
            QObject::connect(pDispatcher, &QAbstractEventDispatcher::awake, &m_loop, [this] { ++m_nWakes; });
    }

    void Record(char cReport)
    {
        m_strReports += cReport;
        m_nLastReportNs = RealNowNs();
        if (m_bStopOnReport && m_loop.isRunning())
            m_loop.quit();
    }

    // Runs the event loop for nMs, or until the first report when bStopOnReport.
    void Run(std::int64_t nMs, bool bStopOnReport = false)
    {
        m_bStopOnReport = bStopOnReport;
        m_deadline.start(static_cast<int>(nMs));
        m_loop.exec();
        m_deadline.stop();
    }

    // Runs the event loop until nMs after the moment, or until the first report.
    void RunPast(CTime moment, std::int64_t nMs, bool bStopOnReport = false)
    {
        Run((NsOf(moment) - RealNowNs()) / kNsPerMs + nMs, bStopOnReport);
    }

    CReadableAlarmTimer m_timer;
    std::string m_strReports;
    std::int64_t m_nLastReportNs = 0;
    // Times the event loop woke from waiting.
    int m_nWakes = 0;
    QEventLoop m_loop;
    QTimer m_deadline;
    bool m_bStopOnReport = false;
};

} // namespace

TEST_F(AlarmTimerTest, FiresOnItsSecondNotBefore)
{
    const CTime moment = SecondAhead(1000);
    m_timer.Arm(moment);
    EXPECT_TRUE(m_timer.IsArmed());
    RunPast(moment, 1000, true);
    EXPECT_EQ(m_strReports, "F");
    EXPECT_GE(m_nLastReportNs, NsOf(moment));
    EXPECT_LT(m_nLastReportNs, NsOf(moment) + kToleranceNs)
        << "late by " << (m_nLastReportNs - NsOf(moment)) / kNsPerMs << " ms";
    EXPECT_FALSE(m_timer.IsArmed());
    // Fires once: nothing more after the moment.
    Run(300);
    EXPECT_EQ(m_strReports, "F");
}

TEST_F(AlarmTimerTest, SleepsUntilItsMoment)
{
    ASSERT_NE(QAbstractEventDispatcher::instance(), nullptr);
    const CTime moment = SecondAhead(3000);
    const long nSwitchesBefore = VoluntarySwitches();
    m_timer.Arm(moment);
    RunPast(moment, 1000, true);
    const long nSwitchesAfter = VoluntarySwitches();

    EXPECT_EQ(m_strReports, "F");
    EXPECT_LT(m_nLastReportNs, NsOf(moment) + kToleranceNs);
    // One wake for the timer's file, and at most one more for whatever the
    // event loop posts itself on entering; a tick of even once a second
    // would add three.
    EXPECT_LE(m_nWakes, 2);
    ASSERT_GE(nSwitchesBefore, 0);
    EXPECT_LE(nSwitchesAfter - nSwitchesBefore, 3);
}

TEST_F(AlarmTimerTest, PastMomentFiresFromTheEventLoopNotInsideArm)
{
    const std::int64_t nNow = RealNowNs() / kNsPerSecond;
    for (const CTime moment : {CTime(), CTime(nNow - 3600), CTime(nNow)}) {
        m_strReports.clear();
        m_timer.Arm(moment);
        EXPECT_EQ(m_strReports, "") << moment.GetTime();
        EXPECT_TRUE(m_timer.IsArmed()) << moment.GetTime();
        const std::int64_t nArmedNs = RealNowNs();
        Run(1000, true);
        EXPECT_EQ(m_strReports, "F") << moment.GetTime();
        EXPECT_LT(m_nLastReportNs, nArmedNs + kToleranceNs) << moment.GetTime();
        EXPECT_FALSE(m_timer.IsArmed()) << moment.GetTime();
    }
}

TEST_F(AlarmTimerTest, ArmReplacesTheMoment)
{
    enum EWhen { kPast, kSoon, kFar };
    const struct {
        EWhen first;
        EWhen second;
    } kCases[] = {{kSoon, kFar}, {kFar, kSoon}, {kFar, kPast}, {kPast, kFar}, {kPast, kSoon}};
    for (const auto& c : kCases) {
        const CTime soon = SecondAhead(1000);
        const auto At = [soon](EWhen when) {
            return when == kPast ? CTime(soon.GetTime() - 3600) : when == kSoon ? soon : CTime(soon.GetTime() + 3600);
        };
        m_strReports.clear();
        m_timer.Arm(At(c.first));
        m_timer.Arm(At(c.second));
        const std::int64_t nArmedNs = RealNowNs();
        if (c.first == kSoon || c.second == kSoon)
            RunPast(soon, 300, true);
        else
            Run(300, true);
        const std::string strCase = std::to_string(c.first) + " then " + std::to_string(c.second);
        if (c.second == kFar) {
            EXPECT_EQ(m_strReports, "") << strCase;
            EXPECT_TRUE(m_timer.IsArmed()) << strCase;
        } else {
            const std::int64_t nDueNs = c.second == kSoon ? NsOf(soon) : nArmedNs;
            EXPECT_EQ(m_strReports, "F") << strCase;
            EXPECT_GE(m_nLastReportNs, nDueNs) << strCase;
            EXPECT_LT(m_nLastReportNs, nDueNs + kToleranceNs) << strCase;
        }
        m_timer.Disarm();
    }
}

TEST_F(AlarmTimerTest, DisarmedTimerStaysSilentAndCanBeArmedAgain)
{
    const CTime soon = SecondAhead(1000);
    for (const CTime moment : {CTime(soon.GetTime() - 3600), soon}) {
        m_timer.Arm(moment);
        m_timer.Disarm();
        EXPECT_FALSE(m_timer.IsArmed()) << moment.GetTime();
    }
    // Past the later moment, and after the earlier one's expiry would have
    // been seen. Neither wakes the event loop: only entering it and the end
    // of the wait do.
    RunPast(soon, 300);
    EXPECT_EQ(m_strReports, "");
    EXPECT_FALSE(m_timer.IsArmed());
    EXPECT_LE(m_nWakes, 2);

    m_timer.Arm(CTime(soon.GetTime() - 3600));
    Run(1000, true);
    EXPECT_EQ(m_strReports, "F");
}

TEST_F(AlarmTimerTest, HandlersMayArmAgainOrDestroyTheTimer)
{
    // Armed again from its own report, three times.
    int nFired = 0;
    m_timer.SetHandlers(
        [this, &nFired] {
            Record('F');
            if (++nFired < 3)
                m_timer.Arm(CTime());
        },
        {});
    m_timer.Arm(CTime());
    Run(300);
    EXPECT_EQ(m_strReports, "FFF");
    EXPECT_FALSE(m_timer.IsArmed());

    // Destroyed from its own report (under the sanitizers this catches any
    // use of the timer after the handler returns).
    auto pTimer = std::make_unique<CTimerFdAlarmTimer>();
    int nOwnerFired = 0;
    pTimer->SetHandlers(
        [&pTimer, &nOwnerFired] {
            ++nOwnerFired;
            pTimer.reset();
        },
        {});
    pTimer->Arm(CTime());
    Run(300);
    EXPECT_EQ(nOwnerFired, 1);
    EXPECT_EQ(pTimer, nullptr);
}

// The kernel reports a set clock as ECANCELED on the read; setting the clock
// is not for a test, so these hand that result to the timer as the event loop
// would after the read, and watch the real timer from there.
TEST_F(AlarmTimerTest, ClockSetWhileArmedReportsAndKeepsTheMoment)
{
    const CTime moment = SecondAhead(1000);
    m_timer.Arm(moment);
    m_timer.HandleRead(ECANCELED);
    EXPECT_EQ(m_strReports, "C");
    EXPECT_TRUE(m_timer.IsArmed());
    RunPast(moment, 1000, true);
    EXPECT_EQ(m_strReports, "CF");
    EXPECT_GE(m_nLastReportNs, NsOf(moment));
    EXPECT_LT(m_nLastReportNs, NsOf(moment) + kToleranceNs);
}

TEST_F(AlarmTimerTest, ClockSetPastTheMomentReportsThenFiresOnce)
{
    // The moment passed, and the read that finds the clock set drops its
    // expiry, as after a clock set forward past it.
    m_timer.Arm(CTime(RealNowNs() / kNsPerSecond - 1));
    m_timer.m_bCancelNextRead = true;
    Run(300);
    EXPECT_FALSE(m_timer.m_bCancelNextRead);
    EXPECT_EQ(m_strReports, "CF");
    EXPECT_FALSE(m_timer.IsArmed());
}

TEST_F(AlarmTimerTest, OwnerMayDisarmOnClockChange)
{
    m_timer.SetHandlers([this] { Record('F'); },
                        [this] {
                            Record('C');
                            m_timer.Disarm();
                        });
    m_timer.Arm(CTime());
    m_timer.HandleRead(ECANCELED);
    Run(300);
    EXPECT_EQ(m_strReports, "C");
    EXPECT_FALSE(m_timer.IsArmed());
}

TEST_F(AlarmTimerTest, ReadResultsThatAreNotReports)
{
    // Nothing to read (the expiry was dropped after the event loop saw the
    // file readable): still armed, and the pending moment still fires.
    m_timer.Arm(CTime());
    m_timer.HandleRead(EAGAIN);
    EXPECT_EQ(m_strReports, "");
    EXPECT_TRUE(m_timer.IsArmed());
    Run(300);
    EXPECT_EQ(m_strReports, "F");

    // A set clock once disarmed arms nothing.
    m_strReports.clear();
    m_timer.Arm(CTime());
    m_timer.Disarm();
    m_timer.HandleRead(ECANCELED);
    Run(300);
    EXPECT_EQ(m_strReports, "");
    EXPECT_FALSE(m_timer.IsArmed());
}

// With an offset, the timer and the clock with the same offset agree: the
// moment comes when the shifted clock reaches it, days away from the real one
// either way, and the epoch, before the real clock's with a positive offset,
// is long past.
TEST_F(AlarmTimerTest, OffsetTimerFiresWhenTheShiftedClockReachesTheMoment)
{
    for (const std::int64_t nOffset : {3 * 86400 + 17, -2 * 86400 - 5}) {
        CSystemClock clock(nOffset);
        const std::int64_t nRealBeforeMs = RealNowNs() / kNsPerMs;
        const std::int64_t nShiftedMs = clock.NowMs();
        EXPECT_GE(nShiftedMs, nRealBeforeMs + nOffset * 1000) << nOffset;
        EXPECT_LE(nShiftedMs, RealNowNs() / kNsPerMs + nOffset * 1000) << nOffset;

        CTimerFdAlarmTimer timer(nOffset);
        std::int64_t nReportMs = 0;
        timer.SetHandlers(
            [&] {
                nReportMs = clock.NowMs();
                m_loop.quit();
            },
            {});
        const CTime moment(nShiftedMs / 1000 + 2);
        timer.Arm(moment);
        Run(3000);
        const std::int64_t nMomentMs = NsOf(moment) / kNsPerMs;
        EXPECT_GE(nReportMs, nMomentMs) << nOffset << ": early or never";
        EXPECT_LT(nReportMs, nMomentMs + kToleranceNs / kNsPerMs) << nOffset << ": late or never";

        nReportMs = 0;
        timer.Arm(CTime());
        const std::int64_t nArmedMs = clock.NowMs();
        Run(1000);
        EXPECT_GE(nReportMs, nArmedMs) << nOffset << ": the epoch never fired";
        EXPECT_LT(nReportMs, nArmedMs + kToleranceNs / kNsPerMs) << nOffset << ": the epoch did not fire at once";
    }
}

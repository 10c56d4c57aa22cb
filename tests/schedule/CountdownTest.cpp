#include "schedule/Countdown.h"

#include <gtest/gtest.h>

namespace {

TEST(CountdownTest, Ticks)
{
    const CTime alarm(100000000);
    const struct {
        int total;
        std::int64_t remaining; // alarm - now
        int nRemaining;
        const char* timeLeft;
        int percent;
        const char* percentText;
        bool due;
    } cases[] = {
        {100, 71, 71, "0Day 00:01:11", 28, "28%", false}, // 0.29 * 100 is just below 29
        {100, 50, 50, "0Day 00:00:50", 50, "50%", false},
        {120, 90, 90, "0Day 00:01:30", 25, "25%", false},
        {100, 100, 100, "0Day 00:01:40", 0, "0%", false},
        {100, 103, 103, "0Day 00:01:43", -3, "-3%", false}, // clock set back
        {100, 1, 1, "0Day 00:00:01", 99, "99%", false},
        {100, 0, 0, "0Day 00:00:00", 100, "100%", true},
        {100, -7, 0, "0Day 00:00:00", 100, "100%", true}, // late tick
        {1058400, 1058400, 1058400, "12Day 06:00:00", 0, "0%", false},
    };
    for (const auto& c : cases) {
        int total = c.total;
        const CCountdown tick = CountdownTick(alarm - CTimeSpan(c.remaining), alarm, total);
        EXPECT_EQ(tick.nRemaining, c.nRemaining) << c.remaining;
        EXPECT_EQ(tick.strTimeLeft, c.timeLeft) << c.remaining;
        EXPECT_EQ(tick.nPercent, c.percent) << c.remaining;
        EXPECT_EQ(tick.strPercent, c.percentText) << c.remaining;
        EXPECT_EQ(tick.bDue, c.due) << c.remaining;
        EXPECT_EQ(total, c.total);
    }
}

TEST(CountdownTest, ZeroTotalBecomesOne)
{
    int total = 0;
    const CCountdown tick = CountdownTick(CTime(1000), CTime(1005), total);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(tick.nPercent, -500);
    EXPECT_EQ(tick.strPercent, "-500%");
}

TEST(CountdownTest, ExtremeClockJumpsStayRepresentable)
{
    int total = 1;
    const CCountdown tick = CountdownTick(CTime(CTime::kFirst), CTime(CTime::kLast), total);
    EXPECT_EQ(tick.nRemaining, 2147483647);
    EXPECT_EQ(tick.nPercent, -2147483647 - 1);
    EXPECT_FALSE(tick.bDue);
}

} // namespace

/*
 * Checks what CountdownTick makes of a moment, an alarm time and the total length of the wait: the
 * time left, whole and in parts, the share of the wait gone by in percent, and whether the alarm
 * is due. The total goes in by reference, since the call may change it.
 */
#include "schedule/Countdown.h"

#include <gtest/gtest.h>

namespace {

TEST(CountdownTest, Ticks)
{
    const CTime alarm(100000000);
    const struct {
        std::int64_t total;
        std::int64_t remaining; // alarm - now
        std::int64_t nRemaining;
        // The share of total gone by: 90 left of 120 is 30 gone, 25%. More left than the total
        // gives a negative share, 103 of 100 being -3%.
        int percent;
        const char* percentText;
        bool due;
    } cases[] = {
        {100, 71, 71, 28, "28%", false}, // 0.29 * 100 is just below 29
        {100, 50, 50, 50, "50%", false},
        {120, 90, 90, 25, "25%", false},
        {100, 100, 100, 0, "0%", false},
        {100, 103, 103, -3, "-3%", false}, // clock set back
        {100, 1, 1, 99, "99%", false},
        {100, 0, 0, 100, "100%", true},
        {100, -7, 0, 100, "100%", true}, // late tick
        {1058400, 1058400, 1058400, 0, "0%", false},
    };
    for (const auto& c : cases) {
        std::int64_t total = c.total;
        const CCountdown tick = CountdownTick(alarm - CTimeSpan(c.remaining), alarm, total);
        EXPECT_EQ(tick.nRemaining, c.nRemaining) << c.remaining;
        EXPECT_EQ(tick.nPercent, c.percent) << c.remaining;
        EXPECT_EQ(tick.strPercent, c.percentText) << c.remaining;
        EXPECT_EQ(tick.bDue, c.due) << c.remaining;
        EXPECT_EQ(total, c.total);
    }
}

TEST(CountdownTest, RemainingSplitsIntoDaysHoursMinutesSeconds)
{
    const CTime alarm(100000000);
    const struct {
        std::int64_t remaining; // alarm - now
        int nDays, nHours, nMinutes, nSeconds;
    } cases[] = {
        {81, 0, 0, 1, 21},   {59, 0, 0, 0, 59},   {3599, 0, 0, 59, 59}, {86399, 0, 23, 59, 59},
        {86400, 1, 0, 0, 0}, {86405, 1, 0, 0, 5}, {90061, 1, 1, 1, 1},  {1058400, 12, 6, 0, 0},
        {0, 0, 0, 0, 0},     {-7, 0, 0, 0, 0}, // late tick: nothing left, not a negative part
    };
    for (const auto& c : cases) {
        // Matters only to the percentage, not to the split checked here.
        std::int64_t total = 100;
        const CCountdown tick = CountdownTick(alarm - CTimeSpan(c.remaining), alarm, total);
        EXPECT_EQ(tick.nDays, c.nDays) << c.remaining;
        EXPECT_EQ(tick.nHours, c.nHours) << c.remaining;
        EXPECT_EQ(tick.nMinutes, c.nMinutes) << c.remaining;
        EXPECT_EQ(tick.nSeconds, c.nSeconds) << c.remaining;
    }
}

TEST(CountdownTest, ZeroTotalBecomesOne)
{
    std::int64_t total = 0;
    const CCountdown tick = CountdownTick(CTime(1000), CTime(1005), total);
    EXPECT_EQ(total, 1);
    // The share is taken from the zero total, 0 - 5 = -5, and divided by the 1 that replaces it; 1
    // in both places would give -400.
    EXPECT_EQ(tick.nPercent, -500);
    EXPECT_EQ(tick.strPercent, "-500%");
}

TEST(CountdownTest, ExtremeClockJumpsStayRepresentable)
{
    std::int64_t total = 1;
    const CCountdown tick = CountdownTick(CTime(CTime::kFirst), CTime(CTime::kLast), total);
    EXPECT_EQ(tick.nRemaining, 32503679999);
    EXPECT_EQ(tick.nDays, 376199); // 32503679999 s is 376199 days 23:59:59
    EXPECT_EQ(tick.nHours, 23);
    EXPECT_EQ(tick.nMinutes, 59);
    EXPECT_EQ(tick.nSeconds, 59);
    // The share would be about -3.25 million million percent, so it stops at the lowest int,
    // written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(tick.nPercent, -2147483647 - 1);
    EXPECT_FALSE(tick.bDue);
}

} // namespace

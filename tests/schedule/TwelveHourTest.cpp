/*
 * Checks the conversion between 24-hour hours and a 12-hour hour with a PM flag: each direction by
 * table, then as a round trip, then through SetTwelveHourTime() on a CDayAlarm. That call takes
 * the half of the day from the entry's m_nPM, so the flag must be set before it, and its result
 * shows in both m_time and m_timeOfDay. Tests that build a CTime hold a ScopedTimeZone first,
 * since local fields depend on the zone.
 */
#include "ScopedTimeZone.h"
#include "schedule/TwelveHour.h"

#include <gtest/gtest.h>

namespace {

// Midnight is 12 AM and noon 12 PM, as every 12-hour clock reads them.
TEST(TwelveHourTest, ShowsLocalHours)
{
    const struct {
        int hour, hour12, pm;
    } cases[] = {{0, 12, 0}, {1, 1, 0}, {11, 11, 0}, {12, 12, 1}, {13, 1, 1}, {19, 7, 1}, {23, 11, 1}};
    for (const auto& c : cases) {
        const CTwelveHour t = ToTwelveHour(c.hour);
        EXPECT_EQ(t.nHour, c.hour12) << c.hour;
        EXPECT_EQ(t.bPM, c.pm) << c.hour;
    }
}

TEST(TwelveHourTest, StoresFormHours)
{
    // Hours outside 1 to 12 count too: 0 acts as 12, 13 PM gives 25 without wrapping, and the
    // largest int stays put where adding 12 would overflow. A flag of 2 is not PM, so 7 stays 7.
    const struct {
        int hour12, pm, hour;
    } cases[] = {{0, 0, 0},
                 {0, 1, 12},
                 {1, 0, 1},
                 {11, 0, 11},
                 {1, 1, 13},
                 {11, 1, 23},
                 {12, 0, 0},
                 {12, 1, 12},
                 {13, 1, 25},
                 {7, 2, 7},
                 {2147483647, 1, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(FromTwelveHour(c.hour12, c.pm), c.hour) << c.hour12 << " " << c.pm;
}

TEST(TwelveHourTest, ShowThenStoreGivesTheSameHour)
{
    // Only this order gives back its input: storing 0 PM gives 12, which shows as 12 PM.
    for (int hour = 0; hour < 24; ++hour) {
        const CTwelveHour t = ToTwelveHour(hour);
        EXPECT_EQ(FromTwelveHour(t.nHour, t.bPM), hour);
    }
}

TEST(TwelveHourTest, SetTwelveHourTimeKeepsTheEntrysDate)
{
    ScopedTimeZone tz("America/New_York");
    CDayAlarm day(CTime(2026, 12, 14, 8, 20, 33));
    const struct {
        int pm, hour12, minute;
        const char* expected;
    } cases[] = {
        {0, 7, 30, "Monday 14 07:30:00"},  {1, 7, 30, "Monday 14 19:30:00"}, {0, 12, 45, "Monday 14 00:45:00"},
        {1, 12, 45, "Monday 14 12:45:00"}, {1, 0, 0, "Monday 14 12:00:00"},  {0, 0, 5, "Monday 14 00:05:00"},
        {1, 13, 0, "Tuesday 15 01:00:00"}, // hour 25 after a failed validation
        {0, 7, 60, "Monday 14 08:00:00"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps the 13 PM case's move to Tuesday out of the next one, which
        // expects Monday.
        CDayAlarm set = day;
        set.m_nPM = c.pm;
        SetTwelveHourTime(set, c.hour12, c.minute);
        EXPECT_EQ(set.m_time.Format("%A %d %H:%M:%S"), c.expected);
        // The time of day takes what carries over no more than the moment does.
        const CLocalFields f = set.m_time.GetLocalFields();
        EXPECT_EQ(set.m_timeOfDay, (CTimeOfDay{f.nHour, f.nMinute, f.nSecond})) << c.expected;
    }
}

TEST(TwelveHourTest, SetTwelveHourTimeInsideTheSpringForwardGap)
{
    ScopedTimeZone tz("America/New_York");
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    // 2026-03-08, whose clocks jump from 02:00 to 03:00: 2:30 AM rings at
    // 03:30 EDT, and the entry still says 2:30.
    CDayAlarm day(CTime(2026, 3, 8, 9, 0, 0));
    SetTwelveHourTime(day, 2, 30);
    EXPECT_EQ(day.m_time.GetTime(), 1772955000);
    EXPECT_EQ(day.m_timeOfDay, (CTimeOfDay{2, 30, 0}));
}

TEST(TwelveHourTest, ExtremeFormValuesClampInsteadOfOverflowing)
{
    ScopedTimeZone tz("UTC");
    CDayAlarm day(CTime(2026, 12, 14, 8, 0, 0));
    day.m_nPM = 1;
    CDayAlarm late = day;
    SetTwelveHourTime(late, 2147483647, 2147483647);
    EXPECT_EQ(late.m_time.GetTime(), CTime::kLast);
    CDayAlarm early = day;
    // The lowest int is spelled as a subtraction because the literal 2147483648 does not fit an
    // int.
    SetTwelveHourTime(early, -2147483647 - 1, 0);
    EXPECT_EQ(early.m_time.GetTime(), CTime::kFirst);
}

} // namespace

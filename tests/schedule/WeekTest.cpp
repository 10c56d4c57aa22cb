#include "ScopedTimeZone.h"
#include "schedule/Week.h"

#include <gtest/gtest.h>

namespace {

TEST(WeekTest, SpreadGivesEachEntryTheNextDateOfItsWeekday)
{
    ScopedTimeZone tz("Europe/Berlin");
    // Sunday 2026-12-13 ... Saturday 2026-12-19, each at 07:15:42.
    for (int w = 0; w < 7; ++w) {
        const CTime now(2026, 12, 13 + w, 7, 15, 42);
        CWeek week = MakeWeek(now);
        ASSERT_EQ(SpreadWeekFromNow(week, now), w);
        for (int i = 0; i < 7; ++i) {
            const CLocalFields f = week[static_cast<std::size_t>(i)].m_time.GetLocalFields();
            const int offset = (i - w + 7) % 7;
            EXPECT_EQ(f.nDayOfWeek, i);
            EXPECT_EQ(week[static_cast<std::size_t>(i)].m_time - now, CTimeSpan(offset * 86400LL - 42))
                << w << " " << i;
            EXPECT_EQ(f.nHour, 7);
            EXPECT_EQ(f.nMinute, 15);
            // No seconds hide behind the form's hour and minute.
            EXPECT_EQ(f.nSecond, 0);
        }
    }
}

TEST(WeekTest, SpreadAcrossDaylightSavingKeepsTheClockTime)
{
    ScopedTimeZone tz("America/New_York");
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    // Friday 2026-03-06 23:30; clocks spring forward on Sunday 03-08.
    const CTime now(2026, 3, 6, 23, 30, 0);
    CWeek week = MakeWeek(now);
    ASSERT_EQ(SpreadWeekFromNow(week, now), 5);
    EXPECT_EQ(week[6].m_time.Format("%A %d %H %M"), "Saturday 07 23 30");
    // From Sunday on, each day is a local calendar day later at the same
    // clock time: the 23-hour Sunday makes Sunday's entry 47 hours away.
    EXPECT_EQ(week[0].m_time - now, CTimeSpan(47 * 3600));
    EXPECT_EQ(week[0].m_time.Format("%A %d %H %M"), "Sunday 08 23 30");
    EXPECT_EQ(week[1].m_time.Format("%A %d %H %M"), "Monday 09 23 30");
    EXPECT_EQ(week[4].m_time.Format("%A %d %H %M"), "Thursday 12 23 30");
}

} // namespace

namespace {

TEST(WeekTest, PastEntriesRollOnByWholeWeeksAtTheSameClockTime)
{
    ScopedTimeZone tz("Europe/Berlin");
    const struct {
        CTime entry;
        CTime now;
        CTime rolled;
    } kCases[] = {
        // Rung a second ago: next week, same time.
        {CTime(2026, 12, 16, 7, 16, 0), CTime(2026, 12, 16, 7, 16, 1), CTime(2026, 12, 23, 7, 16, 0)},
        // Exactly now counts as past.
        {CTime(2026, 12, 16, 7, 16, 0), CTime(2026, 12, 16, 7, 16, 0), CTime(2026, 12, 23, 7, 16, 0)},
        // Three weeks asleep: the first date after now.
        {CTime(2026, 12, 16, 7, 16, 0), CTime(2027, 1, 8, 9, 0, 0), CTime(2027, 1, 13, 7, 16, 0)},
        // Across the spring change the clock time stays 07:16.
        {CTime(2027, 3, 24, 7, 16, 0), CTime(2027, 3, 24, 8, 0, 0), CTime(2027, 3, 31, 7, 16, 0)},
        // Past 2038-01-19, and across a spring change after it.
        {CTime(2038, 1, 13, 7, 16, 0), CTime(2038, 1, 20, 8, 0, 0), CTime(2038, 1, 27, 7, 16, 0)},
        {CTime(2040, 3, 21, 7, 16, 0), CTime(2040, 3, 21, 8, 0, 0), CTime(2040, 3, 28, 7, 16, 0)},
        // Ahead of now: untouched.
        {CTime(2026, 12, 17, 7, 16, 0), CTime(2026, 12, 16, 7, 16, 1), CTime(2026, 12, 17, 7, 16, 0)},
    };
    for (const auto& c : kCases) {
        CWeek week = MakeWeek(c.entry);
        RollPastEntriesForward(week, c.now);
        for (const CDayAlarm& day : week)
            EXPECT_EQ(day.m_time, c.rolled)
                << c.entry.Format("%B %d, %Y %H:%M") << " at " << c.now.Format("%B %d, %Y %H:%M");
    }
}

} // namespace

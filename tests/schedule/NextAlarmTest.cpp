/*
 * Pins down which day index the two searches for the next alarm return, from 0 for Sunday to 6 for
 * Saturday. A week is spread from a fixed moment in Berlin time, single entries are then moved or
 * skipped, and the index found is compared. FindNextAlarmDay goes by the order of weekdays from
 * today on, FindSoonestAlarmDay by the moments themselves.
 */
#include "ScopedTimeZone.h"
#include "schedule/NextAlarm.h"
#include "schedule/Week.h"

#include <gtest/gtest.h>

namespace {

// A week spread from now; every entry then lies at now's time of day, so
// today's entry equals now and does not qualify.
CWeek SpreadWeek(CTime now)
{
    CWeek week = MakeWeek(now);
    SpreadWeekFromNow(week, now);
    return week;
}

class NextAlarmTest : public ::testing::Test {
protected:
    ScopedTimeZone m_tz{"Europe/Berlin"};
};

TEST_F(NextAlarmTest, EntryEqualToNowDoesNotQualify)
{
    const CTime now(2026, 12, 16, 7, 0, 0); // Wednesday
    EXPECT_EQ(FindNextAlarmDay(SpreadWeek(now), now), 4);
}

TEST_F(NextAlarmTest, TodayLaterWins)
{
    const CTime now(2026, 12, 16, 7, 0, 0);
    CWeek week = SpreadWeek(now);
    week[3].SetMoment(now + CTimeSpan(1));
    EXPECT_EQ(FindNextAlarmDay(week, now), 3);
}

TEST_F(NextAlarmTest, SaturdayWrapsToSundayAndOn)
{
    const CTime now(2026, 12, 19, 7, 0, 0); // Saturday
    CWeek week = SpreadWeek(now);
    EXPECT_EQ(FindNextAlarmDay(week, now), 0);
    week[0].m_nSkip = 1;
    week[1].m_nSkip = 1;
    EXPECT_EQ(FindNextAlarmDay(week, now), 2);
    for (int i : {2, 3, 4})
        week[static_cast<std::size_t>(i)].m_nSkip = 1;
    EXPECT_EQ(FindNextAlarmDay(week, now), 5);
    // Saturday's entry is now the only one not skipped, but it equals now, so nothing is left to
    // find.
    week[5].m_nSkip = 1;
    EXPECT_EQ(FindNextAlarmDay(week, now), std::nullopt);
}

TEST_F(NextAlarmTest, FirstInSearchOrderWinsOverEarlierMoment)
{
    const CTime now(2026, 12, 16, 7, 0, 0); // Wednesday
    CWeek week = SpreadWeek(now);
    // Thursday lies five days ahead and Friday one minute, yet 4 is found: the search stops at the
    // first later entry.
    week[4].SetMoment(now + CTimeSpan(5 * 86400));
    week[5].SetMoment(now + CTimeSpan(60));
    EXPECT_EQ(FindNextAlarmDay(week, now), 4);
}

TEST_F(NextAlarmTest, OnlyASkipOfExactlyOneSkips)
{
    const CTime now(2026, 12, 16, 7, 0, 0);
    CWeek week = SpreadWeek(now);
    week[4].m_nSkip = 2;
    EXPECT_EQ(FindNextAlarmDay(week, now), 4);
    week[4].m_nSkip = 1;
    EXPECT_EQ(FindNextAlarmDay(week, now), 5);
}

TEST_F(NextAlarmTest, AllPastOrSkippedGivesNone)
{
    const CTime now(2026, 12, 16, 7, 0, 0);
    // Spread from 8 December, the seven days are over before the 16th, so no entry is later than
    // now.
    const CWeek week = SpreadWeek(now - CTimeSpan(8 * 86400));
    EXPECT_EQ(FindNextAlarmDay(week, now), std::nullopt);
    CWeek skipped = SpreadWeek(now);
    for (CDayAlarm& day : skipped)
        day.m_nSkip = 1;
    EXPECT_EQ(FindNextAlarmDay(skipped, now), std::nullopt);
}

} // namespace

namespace {

TEST_F(NextAlarmTest, SoonestIsTheEarliestMomentWhateverTheOrderOfDays)
{
    const CTime now(2026, 12, 16, 7, 16, 1); // Wednesday, just after its alarm
    CWeek week = SpreadWeek(CTime(2026, 12, 16, 7, 16, 0));
    week[3].SetMoment(CTime(2026, 12, 23, 7, 16, 0)); // rolled on a week
    // Today's entry is later than now again, if by a week, so it comes first in weekday order. The
    // earliest moment is Thursday's, 17 December at 7:16:00.
    EXPECT_EQ(FindNextAlarmDay(week, now), 3);
    EXPECT_EQ(FindSoonestAlarmDay(week, now), 4);
    week[4].m_nSkip = 1;
    EXPECT_EQ(FindSoonestAlarmDay(week, now), 5);
    for (CDayAlarm& day : week)
        day.m_nSkip = 1;
    EXPECT_EQ(FindSoonestAlarmDay(week, now), std::nullopt);
}

} // namespace

#include "ScopedTimeZone.h"
#include "schedule/ScheduleFile.h"
#include "schedule/TwelveHour.h"
#include "schedule/Week.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <ostream>
#include <sstream>
#include <string>

// Both changes of 2027 in three zones, one whose change is 30 minutes, on
// every path that gives an entry a date: the rule for local times that a
// change skips or repeats, loading a week, the default week and Update
// Time, and Keep armed's roll to the next week. Windows has the rules of its
// system zone only, so the Wine runs take each zone in a run of its own.

namespace {

struct CClock {
    int nHour, nMinute, nSecond;
};

// A local time in the span that a change skips or repeats, and the moment it
// must give: in a gap, the time moved forward by the gap's length; in a
// repeated span, its first occurrence.
struct CUnusual {
    CClock clock;
    std::int64_t nTime;
};

// A change of 2027; it falls on a Sunday in all three zones.
struct CDate {
    int nYear, nMonth, nDay;
};

struct CChange {
    const char* pszName;
    CDate date;
    // The span's first second, a time in it, its last second, and its end.
    CUnusual rows[4];
};

struct CZone {
    const char* pszName;
    const char* pszZone;
    CChange changes[2];
};

const CZone kZones[] = {
    {"NewYork",
     "America/New_York",
     {{"gap 02:00-03:00",
       {2027, 3, 14},
       {{{2, 0, 0}, 1805007600}, {{2, 30, 0}, 1805009400}, {{2, 59, 59}, 1805011199}, {{3, 0, 0}, 1805007600}}},
      {"repeated 01:00-02:00",
       {2027, 11, 7},
       {{{1, 0, 0}, 1825563600}, {{1, 30, 0}, 1825565400}, {{1, 59, 59}, 1825567199}, {{2, 0, 0}, 1825570800}}}}},
    {"Berlin",
     "Europe/Berlin",
     {{"gap 02:00-03:00",
       {2027, 3, 28},
       {{{2, 0, 0}, 1806195600}, {{2, 30, 0}, 1806197400}, {{2, 59, 59}, 1806199199}, {{3, 0, 0}, 1806195600}}},
      {"repeated 02:00-03:00",
       {2027, 10, 31},
       {{{2, 0, 0}, 1824940800}, {{2, 30, 0}, 1824942600}, {{2, 59, 59}, 1824944399}, {{3, 0, 0}, 1824948000}}}}},
    {"LordHowe",
     "Australia/Lord_Howe",
     {{"gap 02:00-02:30",
       {2027, 10, 3},
       {{{2, 0, 0}, 1822491000}, {{2, 15, 0}, 1822491900}, {{2, 29, 59}, 1822492799}, {{2, 30, 0}, 1822491000}}},
      {"repeated 01:30-02:00",
       {2027, 4, 4},
       {{{1, 30, 0}, 1806762600}, {{1, 45, 0}, 1806763500}, {{1, 59, 59}, 1806764399}, {{2, 0, 0}, 1806766200}}}}},
};

// Failures name the zone.
void PrintTo(const CZone& zone, std::ostream* pOut)
{
    *pOut << zone.pszName;
}

// The time of each change's span that the weeks below hold on Sunday and Monday.
const CUnusual& Odd(const CChange& change)
{
    return change.rows[1];
}

CTime At(const CChange& change, int nDayOffset, const CClock& clock)
{
    const CDate& d = change.date;
    return CTime(d.nYear, d.nMonth, d.nDay + nDayOffset, clock.nHour, clock.nMinute, clock.nSecond);
}

std::string Text(const CClock& clock)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%02d %02d %02d", clock.nHour, clock.nMinute, clock.nSecond);
    return sz;
}

// A schedule file whose Sunday and Monday ring at the change's odd time and
// every other day at 07:00.
std::string WeekFile(const CChange& change)
{
    std::string text;
    for (int i = 0; i < 7; ++i)
        text += Text(i <= 1 ? Odd(change).clock : CClock{7, 0, 0}) + "\r\n\r\n0\r\n3\r\n0\r\n0\r\n0\r\n500\r\n=\r\n";
    return text;
}

// The week of that file as loading it at now gives it: read, then spread
// from now, as the week editor's Load does.
CWeek LoadedWeek(const CChange& change, CTime now)
{
    CWeek week;
    std::istringstream in(WeekFile(change));
    EXPECT_TRUE(ReadSchedule(in, week, now));
    SpreadWeekFromNow(week, now);
    return week;
}

// Checks that day, entry i, lies nDayOffset local days after the change's
// Sunday at the clock time. The odd time on the Sunday itself is the
// moment its row gives.
void ExpectEntry(const CDayAlarm& day, int i, const CChange& change, int nDayOffset, const CClock& clock)
{
    SCOPED_TRACE("entry " + std::to_string(i) + ", expected " + std::to_string(nDayOffset)
                 + " days after the change at " + Text(clock) + ", holds " + day.m_time.Format("%A %Y %B %d %H:%M:%S"));
    const CLocalFields f = day.m_time.GetLocalFields();
    EXPECT_EQ(f.nDayOfWeek, i);
    if (nDayOffset == 0 && Text(clock) == Text(Odd(change).clock)) {
        EXPECT_EQ(day.m_time.GetTime(), Odd(change).nTime);
        return;
    }
    // The date as noon of that day reads it: noon is never skipped or repeated.
    const CLocalFields date = At(change, nDayOffset, {12, 0, 0}).GetLocalFields();
    EXPECT_EQ(f.nYear, date.nYear);
    EXPECT_EQ(f.nMonth, date.nMonth);
    EXPECT_EQ(f.nDay, date.nDay);
    EXPECT_EQ(Text({f.nHour, f.nMinute, f.nSecond}), Text(clock));
}

// Starts of the program, relative to the change's Sunday: the Monday before
// at noon, 23:30 on the evening before, 00:30 on the night of the change.
const struct {
    int nDayOffset;
    CClock clock;
} kNows[] = {{-6, {12, 0, 0}}, {-1, {23, 30, 0}}, {0, {0, 30, 0}}};

// The first offset from nFrom on, relative to the change's Sunday, that
// falls on weekday i.
int FirstOffsetOnWeekday(int nFrom, int i)
{
    int nOffset = nFrom;
    while ((nOffset % 7 + 7) % 7 != i)
        ++nOffset;
    return nOffset;
}

class DaylightSavingTest : public ::testing::TestWithParam<CZone> {
protected:
    void SetUp() override
    {
        if (!m_tz.HasRules())
            GTEST_SKIP() << kNoDaylightRules;
    }

    ScopedTimeZone m_tz{GetParam().pszZone};
};

// glibc's mktime with tm_isdst = -1 takes its previous call's offset as
// the first guess: each check follows one call in winter and one in summer.
void CallMktimeAt(int nMonth)
{
    std::tm tm{};
    tm.tm_year = 2027 - 1900, tm.tm_mon = nMonth - 1, tm.tm_mday = 15, tm.tm_hour = 12, tm.tm_isdst = -1;
    std::mktime(&tm);
}

TEST_P(DaylightSavingTest, GapMovesForwardAndARepeatedTimeIsItsFirstOccurrence)
{
    for (const CChange& change : GetParam().changes) {
        SCOPED_TRACE(change.pszName);
        for (const CUnusual& row : change.rows) {
            for (const int nMonth : {1, 7}) {
                CallMktimeAt(nMonth);
                EXPECT_EQ(At(change, 0, row.clock).GetTime(), row.nTime)
                    << Text(row.clock) << " after month " << nMonth;
            }
        }
        // The form, in its 12-hour and its 24-hour way, gives the same.
        const CClock odd = Odd(change).clock;
        for (const int nMonth : {1, 7}) {
            CDayAlarm day(At(change, 0, {9, 0, 0}));
            day.m_bPM = 0;
            CallMktimeAt(nMonth);
            EXPECT_EQ(MakeAlarmMoment(day, odd.nHour, odd.nMinute).GetTime(), Odd(change).nTime);
            CallMktimeAt(nMonth);
            EXPECT_EQ(MomentOnEntryDate(day, odd.nHour, odd.nMinute).GetTime(), Odd(change).nTime);
        }
    }
}

TEST_P(DaylightSavingTest, ALoadedWeekKeepsEveryClockTimeOnTheNextDateOfItsWeekday)
{
    for (const CChange& change : GetParam().changes) {
        for (const auto& start : kNows) {
            SCOPED_TRACE(std::string(change.pszName) + ", loaded " + std::to_string(start.nDayOffset)
                         + " days from the change at " + Text(start.clock));
            const CWeek week = LoadedWeek(change, At(change, start.nDayOffset, start.clock));
            for (int i = 0; i < 7; ++i) {
                ExpectEntry(week[static_cast<std::size_t>(i)], i, change, FirstOffsetOnWeekday(start.nDayOffset, i),
                            i <= 1 ? Odd(change).clock : CClock{7, 0, 0});
            }
        }
    }
}

// Update Time sets every entry to now's minute and spreads the week as the
// default week at start does, so this covers both.
TEST_P(DaylightSavingTest, TheDefaultWeekDatesEachTabWithItsWeekdaysNextDate)
{
    for (const CChange& change : GetParam().changes) {
        for (const auto& start : kNows) {
            SCOPED_TRACE(std::string(change.pszName) + ", started " + std::to_string(start.nDayOffset)
                         + " days from the change at " + Text(start.clock));
            const CTime now = At(change, start.nDayOffset, {start.clock.nHour, start.clock.nMinute, 42});
            CWeek week = MakeWeek(now);
            EXPECT_EQ(SpreadWeekFromNow(week, now), (start.nDayOffset + 7) % 7);
            for (int i = 0; i < 7; ++i) {
                ExpectEntry(week[static_cast<std::size_t>(i)], i, change, FirstOffsetOnWeekday(start.nDayOffset, i),
                            start.clock);
            }
        }
    }
}

TEST_P(DaylightSavingTest, KeepArmedRollsEachEntryOnToTheSameClockTime)
{
    for (const CChange& change : GetParam().changes) {
        // The week of the Sunday before the change, its entries all past by
        // 23:30 on the evening before.
        const CWeek before = LoadedWeek(change, At(change, -7, {0, 0, 0}));
        const struct {
            CTime now;
            int nSundayOffset; // where Sunday's entry goes
        } kCases[] = {
            {At(change, -1, {23, 30, 0}), 0},
            {At(change, 0, {0, 30, 0}), 0},
            // Just after Sunday's odd time on the day of the change: a week on.
            {CTime(Odd(change).nTime + 60), 7},
        };
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(change.pszName) + ", rolled at " + c.now.Format("%A %Y %B %d %H:%M:%S"));
            CWeek week = before;
            RollPastEntriesForward(week, c.now);
            for (int i = 0; i < 7; ++i) {
                ExpectEntry(week[static_cast<std::size_t>(i)], i, change, i == 0 ? c.nSundayOffset : i,
                            i <= 1 ? Odd(change).clock : CClock{7, 0, 0});
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DaylightSavingTest, ::testing::ValuesIn(kZones),
                         [](const ::testing::TestParamInfo<CZone>& zone) { return std::string(zone.param.pszName); });

} // namespace

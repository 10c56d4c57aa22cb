#include "ScopedTimeZone.h"
#include "schedule/ScheduleFile.h"
#include "schedule/TwelveHour.h"
#include "schedule/Week.h"
#include "schedule/ZoneChange.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

// Both changes of 2027 in three zones, one whose change is 30 minutes, on
// every path that gives an entry a date: the rule for local times that a
// change skips or repeats, loading a week, the default week and Update
// Time, Keep armed's roll to the next week, and a change of zone; and the
// file written from each, which says every entry's own time of day.
// Windows has the rules of its system zone only, so the Wine runs take each
// zone in a run of its own.

namespace {

// A local time in the span that a change skips or repeats, and the moment it
// must give: in a gap, the time moved forward by the gap's length; in a
// repeated span, its first occurrence.
struct CUnusual {
    CTimeOfDay clock;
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

CTime At(const CChange& change, int nDayOffset, const CTimeOfDay& clock)
{
    const CDate& d = change.date;
    return CTime(d.nYear, d.nMonth, d.nDay + nDayOffset, clock.nHour, clock.nMinute, clock.nSecond);
}

std::string Text(const CTimeOfDay& clock)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%02d %02d %02d", clock.nHour, clock.nMinute, clock.nSecond);
    return sz;
}

// The time of day of entry i in the week file below: the change's odd time
// on Sunday and Monday, 07:00 on every other day.
CTimeOfDay InFile(const CChange& change, int i)
{
    return i <= 1 ? Odd(change).clock : CTimeOfDay{7, 0, 0};
}

// A schedule file of those times, as the writer writes it.
std::string WeekFile(const CChange& change)
{
    std::string text;
    for (int i = 0; i < 7; ++i)
        text += Text(InFile(change, i)) + "\r\n\r\n0\r\n3\r\n0\r\n0\r\n0\r\n500\r\n" + std::string(31, '=') + "\r\n";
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
// Sunday at the clock time, and keeps that time as its own. The odd time on
// the Sunday itself rings at the moment its row gives.
void ExpectEntry(const CDayAlarm& day, int i, const CChange& change, int nDayOffset, const CTimeOfDay& clock)
{
    SCOPED_TRACE("entry " + std::to_string(i) + ", expected " + std::to_string(nDayOffset)
                 + " days after the change at " + Text(clock) + ", holds " + day.m_time.Format("%A %Y %B %d %H:%M:%S"));
    EXPECT_EQ(Text(day.m_timeOfDay), Text(clock));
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
    CTimeOfDay clock;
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
        // The form, in its 12-hour and its 24-hour way, gives the same, and
        // the entry keeps the time as typed.
        const CTimeOfDay odd = Odd(change).clock;
        for (const int nMonth : {1, 7}) {
            CDayAlarm twelve(At(change, 0, {9, 0, 0}));
            twelve.m_nPM = 0;
            CDayAlarm twentyFour = twelve;
            CallMktimeAt(nMonth);
            SetTwelveHourTime(twelve, odd.nHour, odd.nMinute);
            CallMktimeAt(nMonth);
            twentyFour.SetTimeOfDay({odd.nHour, odd.nMinute, 0});
            for (const CDayAlarm* pDay : {&twelve, &twentyFour}) {
                EXPECT_EQ(pDay->m_time.GetTime(), Odd(change).nTime);
                EXPECT_EQ(Text(pDay->m_timeOfDay), Text(odd));
            }
        }
    }
}

// Saved again (Save As, the kept copy), the week is the file it came from:
// Sunday's odd time rings later in a gap, but the file still says it.
TEST_P(DaylightSavingTest, ALoadedWeekKeepsEveryClockTimeOnTheNextDateOfItsWeekday)
{
    for (const CChange& change : GetParam().changes) {
        for (const auto& start : kNows) {
            SCOPED_TRACE(std::string(change.pszName) + ", loaded " + std::to_string(start.nDayOffset)
                         + " days from the change at " + Text(start.clock));
            const CWeek week = LoadedWeek(change, At(change, start.nDayOffset, start.clock));
            for (int i = 0; i < 7; ++i) {
                ExpectEntry(week[static_cast<std::size_t>(i)], i, change, FirstOffsetOnWeekday(start.nDayOffset, i),
                            InFile(change, i));
            }
            EXPECT_EQ(ScheduleText(week), WeekFile(change));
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

// Each past entry goes to its next date at its own time of day, which the
// file written then says too.
TEST_P(DaylightSavingTest, KeepArmedRollsEachEntryOnToTheSameClockTime)
{
    for (const CChange& change : GetParam().changes) {
        const struct {
            CTime load;
            CTime now;
            int nSundayOffset; // where Sunday's entry goes
        } kCases[] = {
            // The week of the Sunday before the change, its entries all past
            // by 23:30 on the evening before.
            {At(change, -7, {0, 0, 0}), At(change, -1, {23, 30, 0}), 0},
            {At(change, -7, {0, 0, 0}), At(change, 0, {0, 30, 0}), 0},
            // Just after Sunday's odd time on the day of the change: a week on.
            {At(change, -7, {0, 0, 0}), CTime(Odd(change).nTime + 60), 7},
            // The week of the change, Sunday's entry rung on its day (in a
            // gap, later than it says): a week on, at the time it says.
            {At(change, -1, {12, 0, 0}), CTime(Odd(change).nTime + 60), 7},
        };
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(change.pszName) + ", loaded at " + c.load.Format("%A %Y %B %d %H:%M:%S")
                         + ", rolled at " + c.now.Format("%A %Y %B %d %H:%M:%S"));
            CWeek week = LoadedWeek(change, c.load);
            RollPastEntriesForward(week, c.now);
            for (int i = 0; i < 7; ++i)
                ExpectEntry(week[static_cast<std::size_t>(i)], i, change, i == 0 ? c.nSundayOffset : i,
                            InFile(change, i));
            EXPECT_EQ(ScheduleText(week), WeekFile(change));
        }
    }
}

// A change of zone builds each entry again from its local date and its own
// time of day: out of the zone, Sunday's odd time rings at that time in UTC,
// though in a gap here it rang later; into the zone, it rings as this
// zone's rule puts it. Either way the file says the same.
TEST_P(DaylightSavingTest, AZoneChangeBuildsEachEntryFromItsDateAndTimeOfDay)
{
    for (const CChange& change : GetParam().changes) {
        SCOPED_TRACE(change.pszName);
        {
            SCOPED_TRACE("out of the zone");
            CWeek week = LoadedWeek(change, At(change, -1, {12, 0, 0}));
            std::optional<ScopedTimeZone> utc;
            RebuildWeekInNewZone(week, [&utc] { utc.emplace("UTC"); });
            for (int i = 0; i < 7; ++i) {
                const CDayAlarm& day = week[static_cast<std::size_t>(i)];
                EXPECT_EQ(day.m_time, At(change, FirstOffsetOnWeekday(-1, i), InFile(change, i)))
                    << i << ": " << day.m_time.Format("%A %Y %B %d %H:%M:%S");
            }
            EXPECT_EQ(ScheduleText(week), WeekFile(change));
        }
        {
            SCOPED_TRACE("into the zone");
            std::optional<ScopedTimeZone> utc(std::in_place, "UTC");
            CWeek week = LoadedWeek(change, At(change, -1, {12, 0, 0}));
            RebuildWeekInNewZone(week, [&utc] { utc.reset(); });
            for (int i = 0; i < 7; ++i)
                ExpectEntry(week[static_cast<std::size_t>(i)], i, change, FirstOffsetOnWeekday(-1, i),
                            InFile(change, i));
            EXPECT_EQ(ScheduleText(week), WeekFile(change));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DaylightSavingTest, ::testing::ValuesIn(kZones),
                         [](const ::testing::TestParamInfo<CZone>& zone) { return std::string(zone.param.pszName); });

} // namespace

#include "ScopedTimeZone.h"
#include "schedule/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>

namespace {

// 2026-03-08 is the spring-forward Sunday in New York (02:00 -> 03:00),
// 2026-11-01 the fall-back Sunday (02:00 -> 01:00).
constexpr const char* kNewYork = "America/New_York";

CTime FromFields(const CLocalFields& f)
{
    return CTime(f.nYear, f.nMonth, f.nDay, f.nHour, f.nMinute, f.nSecond);
}

// The fields as "2040-3-11 1:59:59 day 0", to compare and to show.
std::string Text(const CLocalFields& f)
{
    return std::to_string(f.nYear) + "-" + std::to_string(f.nMonth) + "-" + std::to_string(f.nDay) + " "
           + std::to_string(f.nHour) + ":" + std::to_string(f.nMinute) + ":" + std::to_string(f.nSecond) + " day "
           + std::to_string(f.nDayOfWeek);
}

TEST(TimeTest, BuildsFromLocalFieldsAndReadsThemBack)
{
    ScopedTimeZone tz(kNewYork);
    const CTime t(2000, 11, 8, 7, 15, 42);
    const CLocalFields f = t.GetLocalFields();
    EXPECT_EQ(f.nYear, 2000);
    EXPECT_EQ(f.nMonth, 11);
    EXPECT_EQ(f.nDay, 8);
    EXPECT_EQ(f.nHour, 7);
    EXPECT_EQ(f.nMinute, 15);
    EXPECT_EQ(f.nSecond, 42);
    // Weekdays count from Sunday as 0, so Wednesday is 3.
    EXPECT_EQ(f.nDayOfWeek, 3);
    // New York is on standard time on this date, five hours behind UTC, so the value also holds
    // where the zone has no daylight saving rules.
    EXPECT_EQ(t.GetTime(), 973685742); // 12:15:42 UTC
}

TEST(TimeTest, OutOfRangeFieldsCarryOver)
{
    ScopedTimeZone tz(kNewYork);
    EXPECT_EQ(CTime(2026, 12, 15, 25, 0, 0), CTime(2026, 12, 16, 1, 0, 0));
    EXPECT_EQ(CTime(2026, 12, 31, 23, 60, 0), CTime(2027, 1, 1, 0, 0, 0));
    // Day 0 is the day before the 1st, here 28 February as 2026 is no leap year.
    EXPECT_EQ(CTime(2026, 3, 0, 12, 0, 0), CTime(2026, 2, 28, 12, 0, 0));
}

// The rule for local times that a change skips or repeats, before and after
// 2038; the zones' 2027 changes have tests of their own (DaylightSavingTest).
TEST(TimeTest, SpringForwardGapMovesForwardByTheGap)
{
    ScopedTimeZone tz(kNewYork);
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    // 02:30 on the spring-forward Sundays 2026-03-08 and 2040-03-11 is 03:30 EDT.
    for (const auto& [nYear, nDay, nTime] : {std::tuple{2026, 8, 1772955000LL}, std::tuple{2040, 11, 2215063800LL}}) {
        const CTime t(nYear, 3, nDay, 2, 30, 0);
        EXPECT_EQ(t.GetTime(), nTime) << nYear;
        EXPECT_EQ(t.Format("%H:%M"), "03:30") << nYear;
    }
}

TEST(TimeTest, RepeatedFallBackHourIsItsFirstOccurrence)
{
    ScopedTimeZone tz(kNewYork);
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    // 01:30 on the fall-back Sundays 2026-11-01 and 2040-11-04, still EDT.
    for (const auto& [nYear, nDay, nTime] : {std::tuple{2026, 1, 1793511000LL}, std::tuple{2040, 4, 2235619800LL}})
        EXPECT_EQ(CTime(nYear, 11, nDay, 1, 30, 0).GetTime(), nTime) << nYear;
}

TEST(TimeTest, ClampsToTheRepresentableRange)
{
    ScopedTimeZone tz("UTC");
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(CTime(-5).GetTime(), 0);
    EXPECT_EQ(CTime(kMin).GetTime(), 0);
    EXPECT_EQ(CTime(CTime::kLast + 1).GetTime(), CTime::kLast);
    EXPECT_EQ(CTime(kMax).GetTime(), CTime::kLast);
    EXPECT_EQ(CTime(2026, 1, 1, 2147483647, 0, 0).GetTime(), CTime::kLast);
    EXPECT_EQ(CTime(2026, 1, 1, -2147483647 - 1, 0, 0).GetTime(), 0);
    EXPECT_EQ(CTime(2147483647, 12, 31, 0, 0, 0).GetTime(), CTime::kLast);
    EXPECT_EQ(CTime(-2147483647 - 1, 1, 1, 0, 0, 0).GetTime(), 0);
    // Saturating arithmetic, for any span: nothing wraps around.
    EXPECT_EQ((CTime(CTime::kLast - 600) + CTimeSpan(86400)).GetTime(), CTime::kLast);
    EXPECT_EQ((CTime(100) - CTimeSpan(86400)).GetTime(), 0);
    EXPECT_EQ((CTime(100) + CTimeSpan(kMax)).GetTime(), CTime::kLast);
    EXPECT_EQ((CTime(100) + CTimeSpan(kMin)).GetTime(), 0);
    EXPECT_EQ((CTime(100) - CTimeSpan(kMax)).GetTime(), 0);
    EXPECT_EQ((CTime(100) - CTimeSpan(kMin)).GetTime(), CTime::kLast);
    EXPECT_EQ((CTime(CTime::kLast) - CTime(CTime::kFirst)).GetTotalSeconds(), CTime::kLast);
}

// Both systems read the local fields of every moment of the range, and local
// fields just outside it clamp to the same end on both, in zones on either
// side of UTC. The dates lie in winter, where Windows' stand-in zones keep
// the real offset.
TEST(TimeTest, TheEndsOfTheRangeAreTheSameInEveryZone)
{
    const struct {
        const char* pszZone;
        CLocalFields fields;
        std::int64_t nTime;
    } kCases[] = {
        {"UTC", {1970, 1, 1, 0, 0, 0}, 0},
        {"UTC", {1969, 12, 31, 23, 59, 59}, 0},
        {"UTC", {2999, 12, 31, 23, 59, 59}, CTime::kLast},
        {"UTC", {3000, 1, 1, 0, 0, 0}, CTime::kLast},
        // Past the last local date Windows' mktime() converts.
        {"UTC", {3001, 1, 1, 0, 0, 0}, CTime::kLast},
        {kNewYork, {1969, 12, 31, 19, 0, 1}, 1},
        {kNewYork, {1969, 12, 31, 19, 0, 0}, 0},
        {kNewYork, {1970, 1, 1, 0, 0, 0}, 18000},
        {kNewYork, {1969, 12, 31, 18, 0, 0}, 0},
        {kNewYork, {2999, 12, 31, 18, 59, 59}, CTime::kLast},
        {kNewYork, {2999, 12, 31, 19, 0, 0}, CTime::kLast},
        {kNewYork, {3000, 12, 31, 23, 59, 59}, CTime::kLast},
        {"Europe/Berlin", {1970, 1, 1, 1, 0, 0}, 0},
        {"Europe/Berlin", {1970, 1, 1, 0, 30, 0}, 0},
        {"Europe/Berlin", {3000, 1, 1, 0, 0, 0}, CTime::kLast - 3599},
        {"Europe/Berlin", {3000, 1, 1, 0, 59, 59}, CTime::kLast},
        {"Europe/Berlin", {3000, 1, 1, 1, 0, 0}, CTime::kLast},
        {"Europe/Berlin", {3001, 1, 1, 0, 30, 0}, CTime::kLast},
    };
    for (const auto& c : kCases) {
        ScopedTimeZone tz(c.pszZone);
        EXPECT_EQ(FromFields(c.fields).GetTime(), c.nTime) << c.pszZone << " " << Text(c.fields);
    }

    const struct {
        const char* pszZone;
        const char* pszFirst;
        const char* pszLast;
    } kEnds[] = {
        {"UTC", "Thursday 1970 January 01 00:00:00", "Tuesday 2999 December 31 23:59:59"},
        {kNewYork, "Wednesday 1969 December 31 19:00:00", "Tuesday 2999 December 31 18:59:59"},
        {"Europe/Berlin", "Thursday 1970 January 01 01:00:00", "Wednesday 3000 January 01 00:59:59"},
    };
    for (const auto& e : kEnds) {
        ScopedTimeZone tz(e.pszZone);
        EXPECT_EQ(CTime(CTime::kFirst).Format("%A %Y %B %d %H:%M:%S"), e.pszFirst) << e.pszZone;
        EXPECT_EQ(CTime(CTime::kLast).Format("%A %Y %B %d %H:%M:%S"), e.pszLast) << e.pszZone;
    }
}

TEST(TimeTest, MomentsAfter2038)
{
    ScopedTimeZone tz("UTC");
    const struct {
        CLocalFields fields;
        std::int64_t nTime;
    } kCases[] = {
        {{2038, 1, 19, 3, 14, 7, 2}, 2147483647}, // the last second of a signed 32-bit count
        {{2038, 1, 19, 3, 14, 8, 2}, 2147483648},
        {{2040, 2, 29, 12, 0, 0, 3}, 2214129600},
        {{2100, 3, 1, 0, 0, 0, 1}, 4107542400},
        {{2106, 2, 7, 6, 28, 16, 0}, 4294967296}, // past an unsigned 32-bit count
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(FromFields(c.fields).GetTime(), c.nTime) << Text(c.fields);
        EXPECT_EQ(Text(CTime(c.nTime).GetLocalFields()), Text(c.fields));
    }
    // 2100 is no leap year: its February 29 carries over.
    EXPECT_EQ(CTime(2100, 2, 29, 0, 0, 0), CTime(2100, 3, 1, 0, 0, 0));
    // Spans across 2038-01-19 03:14:07.
    EXPECT_EQ(CTime(2147483647) + CTimeSpan(1), CTime(2038, 1, 19, 3, 14, 8));
    EXPECT_EQ(CTime(2038, 1, 1, 0, 0, 0) + CTimeSpan(30 * 86400), CTime(2038, 1, 31, 0, 0, 0));
    EXPECT_EQ(CTime(2040, 2, 29, 12, 0, 0) - CTimeSpan(1096 * 86400), CTime(2037, 2, 28, 12, 0, 0));
    EXPECT_EQ(CTime(2040, 2, 29, 12, 0, 0) - CTime(2037, 2, 28, 12, 0, 0), CTimeSpan(1096 * 86400));
}

// Local fields after 2038 in a zone with daylight saving time, on both sides
// of each change: each row's fields give its moment, and the moment gives
// the fields back. Windows has the rules of its system zone only, so the Wine
// runs take each zone in a run of its own (tests/windows).
struct CZoneRows {
    const char* pszName;
    const char* pszZone;
    struct {
        CLocalFields fields;
        std::int64_t nTime;
    } rows[7];
};

const CZoneRows kZoneRows[] = {
    {"NewYork",
     kNewYork,
     {
         {{2040, 3, 11, 1, 59, 59, 0}, 2215061999}, // EST, the last second before the spring change
         {{2040, 3, 11, 3, 0, 0, 0}, 2215062000},   // EDT, the next second
         {{2040, 7, 4, 12, 0, 0, 3}, 2225030400},
         {{2040, 11, 4, 0, 59, 59, 0}, 2235617999}, // EDT, before the repeated hour
         {{2040, 11, 4, 2, 0, 0, 0}, 2235625200},   // EST, after it
         {{2100, 7, 4, 12, 0, 0, 0}, 4118400000},
         {{2999, 7, 4, 12, 0, 0, 4}, 32488099200},
     }},
    {"Berlin",
     "Europe/Berlin",
     {
         {{2040, 3, 25, 1, 59, 59, 0}, 2216249999}, // CET, the last second before the spring change
         {{2040, 3, 25, 3, 0, 0, 0}, 2216250000},   // CEST, the next second
         {{2040, 7, 4, 12, 0, 0, 3}, 2225008800},
         {{2040, 10, 28, 1, 59, 59, 0}, 2234995199}, // CEST, before the repeated hour
         {{2040, 10, 28, 3, 0, 0, 0}, 2235002400},   // CET, after it
         {{2100, 7, 4, 12, 0, 0, 0}, 4118378400},
         {{2999, 7, 4, 12, 0, 0, 4}, 32488077600},
     }},
};

class TimeInZoneTest : public ::testing::TestWithParam<CZoneRows> {};

TEST_P(TimeInZoneTest, LocalFieldsAfter2038RoundTripAcrossDaylightSaving)
{
    ScopedTimeZone tz(GetParam().pszZone);
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    for (const auto& r : GetParam().rows) {
        EXPECT_EQ(FromFields(r.fields).GetTime(), r.nTime) << Text(r.fields);
        EXPECT_EQ(Text(CTime(r.nTime).GetLocalFields()), Text(r.fields));
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, TimeInZoneTest, ::testing::ValuesIn(kZoneRows),
                         [](const ::testing::TestParamInfo<CZoneRows>& zone) {
                             return std::string(zone.param.pszName);
                         });

TEST(TimeTest, ArithmeticAndComparison)
{
    // Both moments come from plain seconds, so no zone has to be set.
    const CTime a(1000000), b(1000090);
    EXPECT_EQ((b - a).GetTotalSeconds(), 90);
    EXPECT_EQ((a - b).GetTotalSeconds(), -90);
    EXPECT_EQ(a + CTimeSpan(90), b);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
}

TEST(TimeTest, FormatsInEnglishWhateverTheLocale)
{
    ScopedTimeZone tz(kNewYork);
    setlocale(LC_ALL, "C.UTF-8");
    const struct {
        CTime t;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {CTime(2000, 11, 8, 19, 30, 0), "%A, %B %d, %Y", "Wednesday, November 08, 2000"},
        {CTime(2026, 2, 1, 0, 0, 0), "%A, %B %d, %Y", "Sunday, February 01, 2026"},
        {CTime(2026, 12, 19, 0, 0, 0), "%A, %B %d, %Y", "Saturday, December 19, 2026"},
        {CTime(2040, 2, 29, 6, 5, 9), "%A, %B %d, %Y %H:%M:%S", "Wednesday, February 29, 2040 06:05:09"},
        {CTime(2099, 7, 4, 23, 0, 0), "%A, %B %d, %Y %H:%M:%S", "Saturday, July 04, 2099 23:00:00"},
        {CTime(2000, 11, 8, 19, 30, 0), "%H %M %S", "19 30 00"},
        {CTime(2000, 11, 8, 7, 5, 9), "%H %M %S", "07 05 09"},
        {CTime(2000, 11, 8, 7, 5, 9), "100%% at %H", "100% at 07"},
        // An unknown code gives its letter; a lone '%' at the end stays.
        {CTime(2000, 11, 8, 7, 5, 9), "%q%H%", "q07%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.t.Format(c.pattern), c.expected) << c.pattern;
}

TEST(TimeSpanTest, FormatsDaysHoursMinutesSeconds)
{
    // Days take what the hours cannot hold: 2147483647 seconds are 24855 days and 11647 seconds,
    // or 03:14:07. A negative span prints as zero.
    const struct {
        std::int64_t seconds;
        const char* expected;
    } cases[] = {
        {0, "0Day 00:00:00"},
        {59, "0Day 00:00:59"},
        {60, "0Day 00:01:00"},
        {86400 + 2 * 3600 + 3 * 60 + 4, "1Day 02:03:04"},
        {12 * 86400 + 5 * 3600, "12Day 05:00:00"},
        {2147483647, "24855Day 03:14:07"},
        {-5, "0Day 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTimeSpan(c.seconds).Format("%DDay %H:%M:%S"), c.expected) << c.seconds;
    // 3725 is 3600 + 2 * 60 + 5. Unknown codes and a lone '%' follow the same rules as in CTime's
    // Format.
    EXPECT_EQ(CTimeSpan(3725).Format("%H:%M:%S 100%% %q%"), "01:02:05 100% q%");
}

} // namespace

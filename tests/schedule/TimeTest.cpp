/*
 * Checks CTime and CTimeSpan against literal values, or against mktime where the C runtime decides
 * the answer. Tests that build or read local fields first declare a ScopedTimeZone, which must
 * come before the CTime objects because their conversion uses the zone in force at that moment.
 * Tests about a clock change also ask HasRules() and skip where the zone stays at its standard
 * offset.
 */
#include "ScopedTimeZone.h"
#include "schedule/Time.h"

#include <gtest/gtest.h>

namespace {

// 2026-03-08 is the spring-forward Sunday in New York (02:00 -> 03:00),
// 2026-11-01 the fall-back Sunday (02:00 -> 01:00).
constexpr const char* kNewYork = "America/New_York";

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

TEST(TimeTest, SpringForwardGapGivesWhatMktimeGives)
{
    ScopedTimeZone tz(kNewYork);
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026. The -1 leaves it
    // to mktime to decide whether daylight saving applies.
    tm.tm_year = 126, tm.tm_mon = 2, tm.tm_mday = 8, tm.tm_hour = 2, tm.tm_min = 30, tm.tm_isdst = -1;
    const std::time_t expected = std::mktime(&tm);
    const CTime t(2026, 3, 8, 2, 30, 0);
    EXPECT_EQ(t.GetTime(), expected);
#ifndef _WIN32
    // glibc moves a time in the gap forward by the hour it skipped (Windows'
    // C runtime under Wine moves it back, to 01:30).
    EXPECT_EQ(t.GetLocalFields().nHour, 3);
    EXPECT_EQ(t.GetLocalFields().nMinute, 30);
#endif
}

TEST(TimeTest, RepeatedFallBackHourGivesWhatMktimeGives)
{
    ScopedTimeZone tz(kNewYork);
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    std::tm tm{};
    tm.tm_year = 126, tm.tm_mon = 10, tm.tm_mday = 1, tm.tm_hour = 1, tm.tm_min = 30, tm.tm_isdst = -1;
    // 01:30 comes twice on this day, an hour apart, and CTime must pick the same one as mktime.
    EXPECT_EQ(CTime(2026, 11, 1, 1, 30, 0).GetTime(), std::mktime(&tm));
}

TEST(TimeTest, ClampsToTheRepresentableRange)
{
    // In UTC the fields line up with the limits: 1969-12-31 23:59:59 is second -1 and gives 0,
    // while 2038-01-19 03:14:07 is exactly 2147483647 and one second more stays there.
    ScopedTimeZone tz("UTC");
    EXPECT_EQ(CTime(-5).GetTime(), 0);
    EXPECT_EQ(CTime(std::int64_t{1} << 40).GetTime(), 2147483647);
    EXPECT_EQ(CTime(1969, 12, 31, 23, 59, 59).GetTime(), 0);
    EXPECT_EQ(CTime(2038, 1, 19, 3, 14, 7).GetTime(), 2147483647);
    EXPECT_EQ(CTime(2038, 1, 19, 3, 14, 8).GetTime(), 2147483647);
    // So many hours are about 7.7 trillion seconds, so the sum has to be made in more than 32 bits
    // before it is clamped.
    EXPECT_EQ(CTime(2026, 1, 1, 2147483647, 0, 0).GetTime(), 2147483647);
    EXPECT_EQ(CTime(2026, 1, 1, -2147483647 - 1, 0, 0).GetTime(), 0);
    EXPECT_EQ(CTime(2147483647, 12, 31, 0, 0, 0).GetTime(), 2147483647);
    EXPECT_EQ(CTime(-2147483647 - 1, 1, 1, 0, 0, 0).GetTime(), 0);
    // Saturating arithmetic; the local fields of both ends can be read.
    EXPECT_EQ((CTime(2147483000) + CTimeSpan(86400)).GetTime(), 2147483647);
    EXPECT_EQ((CTime(100) - CTimeSpan(86400)).GetTime(), 0);
    EXPECT_EQ(CTime(CTime::kLast).Format("%Y %H %M %S"), "2038 03 14 07");
    EXPECT_EQ(CTime(CTime::kFirst).Format("%A, %B %d, %Y"), "Thursday, January 01, 1970");
}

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
    // The table follows the zone because its CTime entries turn local fields into moments as they
    // are built.
    const struct {
        CTime t;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {CTime(2000, 11, 8, 19, 30, 0), "%A, %B %d, %Y", "Wednesday, November 08, 2000"},
        {CTime(2026, 2, 1, 0, 0, 0), "%A, %B %d, %Y", "Sunday, February 01, 2026"},
        {CTime(2026, 12, 19, 0, 0, 0), "%A, %B %d, %Y", "Saturday, December 19, 2026"},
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

/*
 * Feeds text values to the two parsers of the test settings and checks which are taken. Both want
 * the whole text to be a number in range, but they refuse differently: ClockOffsetSeconds gives 0,
 * which shifts nothing, and TestSeconds gives an empty optional.
 */
#include "alarm/AlarmRun.h"
#include "alarm/TestSettings.h"

#include "schedule/Time.h"

#include <gtest/gtest.h>

#include <string>

TEST(TestSettingsTest, OnlyAWholeNumberInTheClocksRangeShiftsIt)
{
    // Named strings, because the rows keep only their c_str() pointers. Both ends of the range
    // count as inside; one second beyond gives 0.
    const std::string last = std::to_string(CTime::kLast);
    const std::string minusLast = "-" + last;
    const std::string beyond = std::to_string(CTime::kLast + 1);
    const struct {
        const char* pszValue;
        std::int64_t nOffset;
    } kCases[] = {
        {nullptr, 0},
        {"", 0},
        {"3600", 3600},
        {"-86400", -86400},
        {last.c_str(), CTime::kLast},
        {minusLast.c_str(), -CTime::kLast},
        {beyond.c_str(), 0},
        {"12abc", 0},
        {" 12", 0},
        {"1.5", 0},
        {"99999999999999999999999", 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ClockOffsetSeconds(c.pszValue), c.nOffset) << (c.pszValue ? c.pszValue : "(absent)");
}

TEST(TestSettingsTest, OnlyAWholeNumberOfSecondsUpToADayShortensSnoozeOrTheRing)
{
    // Unlike the clock's offset, zero and negative values are refused. A day is 24 * 60 * 60 =
    // 86400 seconds, the last value taken.
    const struct {
        const char* pszValue;
        std::optional<int> nSeconds;
    } kCases[] = {
        {nullptr, std::nullopt}, {"", std::nullopt},      {"5", 5},
        {"86400", 86400},        {"86401", std::nullopt}, {"0", std::nullopt},
        {"-5", std::nullopt},    {"5s", std::nullopt},    {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(TestSeconds(c.pszValue), c.nSeconds) << (c.pszValue ? c.pszValue : "(absent)");
}

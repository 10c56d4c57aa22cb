#include "AlarmRunRig.h"

#include "TextSettings.h"
#include "alarm/RingChoices.h"
#include "alarm/TestSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What the file says gives the choices: a length of its list, else the
// default.
TEST(RingChoicesTest, TheFileGivesTheChoicesOrTheirDefaults)
{
    const struct {
        std::map<std::string, std::string> values;
        CRingChoices choices;
    } kCases[] = {
        {{}, {10, 10, false}},
        {{{"RingMinutes", "5"}, {"SnoozeMinutes", "9"}, {"GentleStart", "true"}}, {5, 9, true}},
        {{{"RingMinutes", "0"}, {"SnoozeMinutes", "30"}}, {0, 30, false}},
        {{{"RingMinutes", "30"}, {"SnoozeMinutes", "5"}, {"GentleStart", "false"}}, {30, 5, false}},
        // In the lists' range, but not in the lists.
        {{{"RingMinutes", "7"}, {"SnoozeMinutes", "11"}}, {10, 10, false}},
        // Until stopped is no snooze.
        {{{"SnoozeMinutes", "0"}}, {10, 10, false}},
        {{{"RingMinutes", "31"}, {"SnoozeMinutes", "-5"}}, {10, 10, false}},
        {{{"RingMinutes", "five"}, {"SnoozeMinutes", ""}}, {10, 10, false}},
        {{{"RingMinutes", "1.5"}, {"SnoozeMinutes", "9 minutes"}}, {10, 10, false}},
    };
    for (const auto& c : kCases) {
        CTextSettings settings;
        settings.m_values = c.values;
        const CRingChoices choices = RememberedRingChoices(settings);
        EXPECT_EQ(choices.nRingMinutes, c.choices.nRingMinutes) << ::testing::PrintToString(c.values);
        EXPECT_EQ(choices.nSnoozeMinutes, c.choices.nSnoozeMinutes) << ::testing::PrintToString(c.values);
        EXPECT_EQ(choices.bGentleStart, c.choices.bGentleStart) << ::testing::PrintToString(c.values);
    }
}

// Every length of each list is written as its minutes and read back.
TEST(RingChoicesTest, EveryLengthOfTheListsIsRememberedAsItsMinutes)
{
    for (const CMinutesChoice* pChoice : {&kRingMinutes, &kSnoozeMinutes}) {
        for (const int nMinutes : pChoice->minutes) {
            CTextSettings settings;
            EXPECT_FALSE(RememberMinutes(settings, *pChoice, nMinutes).has_value());
            EXPECT_EQ(settings.m_values,
                      (std::map<std::string, std::string>{{pChoice->pszKey, std::to_string(nMinutes)}}));
            EXPECT_EQ(RememberedMinutes(settings, *pChoice), nMinutes) << pChoice->pszKey;
        }
    }
}

// Applied to the run: it rings the chosen length, gently, and snoozes the
// chosen length; the lengths tests give come over them.
TEST(RingChoicesTest, TheChoicesRuleTheRunAndTestsRuleOverThem)
{
    AlarmRunRig t;
    ApplyRingChoices({1, 5, true}, {}, t.m_run);
    t.PressRun();
    t.Due();
    EXPECT_DOUBLE_EQ(t.m_tone.m_levels.front(), 0.25);
    t.m_time.Advance(60 * 1000 - 1);
    EXPECT_TRUE(t.m_run.IsAlarmRinging());
    t.m_time.Advance(1); // unanswered: snoozed by itself
    EXPECT_TRUE(t.m_run.IsSnoozed());
    EXPECT_EQ(t.m_time.m_armed, CTime(2026, 12, 16, 7, 22, 0));
    t.m_run.End();

    // Until stopped, at full level; the test's snooze over the chosen one.
    AlarmRunRig u;
    CTestSettings tests;
    tests.nSnoozeSeconds = 3;
    ApplyRingChoices({0, 30, false}, tests, u.m_run);
    u.PressRun();
    u.Due();
    u.m_time.Advance(31 * 60 * 1000); // longer than any length of the list
    EXPECT_TRUE(u.m_run.IsAlarmRinging());
    EXPECT_DOUBLE_EQ(u.m_tone.m_levels.back(), 1.0);
    u.m_run.Snooze();
    EXPECT_EQ(u.m_time.m_armed, u.m_time.Now() + CTimeSpan(3));
    // Applied again, as a choice made in the menus is, the test's still rules.
    ApplyRingChoices({0, 20, false}, tests, u.m_run);
    EXPECT_EQ(u.m_run.SnoozeSeconds(), 3);
    u.m_run.End();
}

} // namespace

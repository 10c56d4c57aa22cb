#include "../schedule/ScopedTimeZone.h"
#include "alarm/WeekEditor.h"
#include "schedule/ScheduleFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Wednesday 2026-12-16 07:15:42 in Berlin.
struct WeekEditorTest : ::testing::Test {
    ScopedTimeZone m_tz{"Europe/Berlin"};
    const CTime m_now = CTime(2026, 12, 16, 7, 15, 42);
    CWeekEditor m_editor{m_now};

    CEntryForm At(int nHour, int nMinute, bool bPM = false) const
    {
        CEntryForm form = m_editor.Show();
        form.nHour = nHour;
        form.nMinute = nMinute;
        form.bPM = bPM;
        return form;
    }
};

TEST_F(WeekEditorTest, StoresTheFormOnEitherClockAndRefusesWhatIsOutOfRange)
{
    const struct {
        bool b24Hour;
        int nHour;
        int nMinute;
        bool bPM;
        std::optional<EFormField> fault;
        int nStoredHour; // on the 24-hour clock, when stored
    } kCases[] = {
        {false, 12, 0, false, std::nullopt, 0}, // 12 AM is midnight
        {false, 12, 0, true, std::nullopt, 12}, // 12 PM is noon
        {false, 0, 0, true, std::nullopt, 12},  // 0 is read as 12
        {false, 7, 30, true, std::nullopt, 19},       {false, 13, 0, true, EFormField::Hour, 0},
        {false, 7, 60, false, EFormField::Minute, 0}, {false, -1, 0, false, EFormField::Hour, 0},
        {true, 0, 0, false, std::nullopt, 0},         {true, 23, 59, false, std::nullopt, 23},
        {true, 24, 0, false, EFormField::Hour, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nHour << ":" << c.nMinute << (c.bPM ? " PM" : "") << " 24h " << c.b24Hour);
        CWeekEditor editor(m_now);
        editor.Set24Hour(c.b24Hour);
        CEntryForm form = editor.Show();
        form.nHour = c.nHour;
        form.nMinute = c.nMinute;
        form.bPM = c.bPM;
        const CTime before = editor.Current().m_time;
        EXPECT_EQ(editor.Store(form), c.fault);
        if (c.fault) {
            EXPECT_EQ(editor.Current().m_time, before); // nothing stored
            continue;
        }
        const CLocalFields f = editor.Current().m_time.GetLocalFields();
        EXPECT_EQ(f.nHour, c.nStoredHour);
        EXPECT_EQ(f.nMinute, c.nMinute);
        EXPECT_EQ(f.nDay, 16); // always on the entry's own date
        // Shown again as it was typed, on the clock in use.
        const CEntryForm shown = editor.Show();
        EXPECT_EQ(shown.nHour, c.nHour == 0 && !c.b24Hour ? 12 : c.nHour);
        EXPECT_EQ(shown.bPM, c.nStoredHour >= 12);
    }
}

TEST_F(WeekEditorTest, DaysAreSelectedWrappedAndSpreadFromNow)
{
    EXPECT_EQ(m_editor.CurrentDay(), 3); // today
    m_editor.SelectDay(-1);
    EXPECT_EQ(m_editor.CurrentDay(), 6);
    m_editor.SelectDay(7);
    EXPECT_EQ(m_editor.CurrentDay(), 0);
    // Each entry on its own next date at now's minute, today's on today.
    m_editor.ResetToNow(CTime(2026, 12, 18, 22, 5, 30)); // a Friday
    EXPECT_EQ(m_editor.CurrentDay(), 5);
    EXPECT_EQ(m_editor.Week()[5].m_time, CTime(2026, 12, 18, 22, 5, 0));
    EXPECT_EQ(m_editor.Week()[4].m_time, CTime(2026, 12, 24, 22, 5, 0));
    // A loaded week is spread from now too, today's shown: whatever date an
    // entry held, it lands on the next date on its weekday.
    m_editor.Load(m_editor.Week(), m_now);
    EXPECT_EQ(m_editor.CurrentDay(), 3);
    EXPECT_EQ(m_editor.Week()[4].m_time, CTime(2026, 12, 17, 22, 5, 0));
    EXPECT_EQ(m_editor.Week()[2].m_time, CTime(2026, 12, 22, 22, 5, 0));
}

TEST_F(WeekEditorTest, ACdEntryWithoutADiscBecomesABeepBeforeArming)
{
    m_editor.SetMediaKind(MEDIA_CD);
    EXPECT_FALSE(m_editor.MakeReadyToArm());
    EXPECT_EQ(m_editor.Current().m_nMediaKind, MEDIA_BEEP);
    m_editor.SetMediaKind(MEDIA_CD);
    m_editor.SetCdTracks(9);
    EXPECT_TRUE(m_editor.MakeReadyToArm());
    EXPECT_EQ(m_editor.Current().m_nMediaKind, MEDIA_CD);
}

TEST_F(WeekEditorTest, AWeekIsChangedOnlyWhenItDiffersFromWhatWasLastSaved)
{
    EXPECT_FALSE(m_editor.IsChangedSinceSaved());
    m_editor.SetMediaFile("/music/wake.ogg");
    EXPECT_TRUE(m_editor.IsChangedSinceSaved());
    m_editor.SetMediaFile("");
    EXPECT_FALSE(m_editor.IsChangedSinceSaved());
    // An afternoon week: showing another entry changes nothing saved.
    CWeekEditor afternoon(CTime(2026, 12, 16, 15, 4, 0));
    afternoon.MarkSaved();
    afternoon.SelectDay(5);
    EXPECT_FALSE(afternoon.IsChangedSinceSaved());
    // Saved as the form shows it: the form's value counts, the week stays.
    const CEntryForm form = At(8, 0);
    m_editor.MarkSaved(&form);
    EXPECT_TRUE(m_editor.IsChangedSinceSaved());
    EXPECT_EQ(m_editor.Store(form), std::nullopt);
    EXPECT_FALSE(m_editor.IsChangedSinceSaved());
}

// 2:30 AM on the night New York's clocks jump from 2:00 to 3:00 rings at
// 3:30, but the form shows the entry as typed on either clock: stored again
// from the form, as every tab switch does, and saved, it says 2:30.
TEST(WeekEditorGapTest, TheFormShowsAndStoresTheTimeAsTyped)
{
    ScopedTimeZone tz("America/New_York");
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    for (const bool b24Hour : {false, true}) {
        SCOPED_TRACE(b24Hour ? "24-hour clock" : "12-hour clock");
        CWeekEditor editor(CTime(2027, 3, 13, 12, 0, 0)); // the Saturday before
        editor.Set24Hour(b24Hour);
        editor.SelectDay(0);
        CEntryForm form = editor.Show();
        form.nHour = 2;
        form.nMinute = 30;
        form.bPM = false;
        ASSERT_EQ(editor.Store(form), std::nullopt);
        EXPECT_EQ(editor.Current().m_time.GetTime(), 1805009400); // Sunday 03:30 EDT
        const CEntryForm shown = editor.Show();
        EXPECT_EQ(shown.nHour, 2);
        EXPECT_EQ(shown.nMinute, 30);
        EXPECT_FALSE(shown.bPM);
        ASSERT_EQ(editor.Store(shown), std::nullopt);
        editor.SelectDay(1);
        editor.SelectDay(0);
        EXPECT_EQ(ScheduleText(editor.Week()).value_or("").substr(0, 10), "02 30 00\r\n");
        EXPECT_EQ(editor.Current().m_time.GetTime(), 1805009400);
    }
}

} // namespace

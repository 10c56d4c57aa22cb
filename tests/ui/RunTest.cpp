#include "WakeDlgFixture.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

class RunTest : public WakeDlgTest {
protected:
    // Every entry but the current one (Wednesday) skipped.
    void SkipOthers() { SkipAllBut(3); }
    void ExpectIdle()
    {
        EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
        EXPECT_EQ(Button(IDC_RUN)->text(), "&Run");
        for (int nID : {IDC_HOUR, IDC_BEEP, IDC_SKIP_TODAY, IDC_SAVE_AS, IDC_TEST, IDC_LOCAL})
            EXPECT_TRUE(Item(nID)->isEnabled()) << nID;
    }
};

TEST_F(RunTest, NoAlarmWhenTodaysTimeHasPassedAndTheRestAreSkipped)
{
    // Twenty seconds past the 07:00:00 typed below, so today's time is gone although the form
    // shows the same minute. With the other days skipped nothing is left to arm, and the entry
    // must keep today's date rather than move on a week.
    m_clock.m_now = CTime(2026, 12, 16, 7, 0, 20);
    Start();
    SkipOthers();
    Type(IDC_HOUR, "7");
    Type(IDC_MINUTE, "0");
    Click(IDC_RUN);
    EXPECT_EQ(m_messages.Texts(), QStringList{"No Alarms Set"});
    EXPECT_EQ(Day(3).m_time, CTime(2026, 12, 16, 7, 0, 0));
    ExpectIdle();
}

TEST_F(RunTest, ArmsCountsDownAndShowsTheShareThatHasPassed)
{
    Start();
    SkipOthers();
    Type(IDC_HOUR, "7");
    Type(IDC_MINUTE, "17"); // 07:17:00, 78 s after 07:15:42
    m_clock.m_now = CTime(2026, 12, 16, 7, 15, 0);
    Click(IDC_RUN);
    ASSERT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_EQ(m_dlg->AlarmRun().AlarmDay(), 3);
    EXPECT_EQ(m_alarmTimer.m_armed, CTime(2026, 12, 16, 7, 17, 0));
    EXPECT_EQ(Button(IDC_RUN)->text(), "St&op");
    for (int nID : {IDC_HOUR, IDC_MINUTE, IDC_AM, IDC_BEEP, IDC_CD, IDC_DRIVE, IDC_CD_REFRESH, IDC_SKIP_TODAY,
                    IDC_UPDATE_TIME, IDC_SAVE_AS, IDC_LOAD, IDC_TEST, IDC_ABOUT, IDC_LOCAL, IDC_MEDIA_FILE, IDC_BROWSE})
        EXPECT_FALSE(Item(nID)->isEnabled()) << nID;
    for (int nID : {IDC_RUN, IDC_DAY_TAB, IDC_BEEP_SLIDER, IDC_DEFAULT_FREQ, IDOK, IDC_HOUR_SPIN})
        EXPECT_TRUE(Item(nID)->isEnabled()) << nID;
    EXPECT_EQ(Edit(IDC_PERCENT)->text(), ""); // the first tick writes it

    m_clock.m_now = CTime(2026, 12, 16, 7, 15, 30);
    Tick();
    EXPECT_EQ(Edit(IDC_TIME_LEFT)->text(), "0 days 00:01:30");
    EXPECT_EQ(Edit(IDC_PERCENT)->text(), "25%");
    EXPECT_EQ(Progress()->value(), 25);

    m_clock.m_now = CTime(2026, 12, 16, 7, 14, 56); // clock set back
    Tick();
    EXPECT_EQ(Edit(IDC_PERCENT)->text(), "-3%");
    EXPECT_EQ(Progress()->value(), 0);
}

TEST_F(RunTest, CdEntryWithoutACdSwitchesToBeepThenArms)
{
    Start();
    SkipOthers();
    LoadWeek([](CWeek& week) { week[3].m_nMediaKind = MEDIA_CD; });
    Type(IDC_MINUTE, "30");
    Click(IDC_RUN);
    EXPECT_EQ(m_messages.Texts(), QStringList{"No CD or CDROM detected"});
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    Click(IDC_RUN);
    EXPECT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
}

// Hour 13 on the 12-hour clock is refused, AM or PM: every command that
// stores the form first says so and does nothing more.
TEST_F(RunTest, HourThirteenIsRefusedAndNothingIsArmedOrStored)
{
    const struct {
        const char* pszCommand;
        int nID;
    } kRows[] = {{"Run", IDC_RUN}, {"Test", IDC_TEST}, {"Save As", IDC_SAVE_AS}, {"Exit", IDOK}};
    for (const bool bPM : {false, true}) {
        Start();
        SkipOthers();
        if (bPM)
            Click(IDC_PM);
        const CTime before = Day(3).m_time;
        const std::size_t nFileCalls = m_files.m_calls.size();
        Type(IDC_HOUR, "13");
        Type(IDC_MINUTE, "0");
        for (const auto& row : kRows) {
            SCOPED_TRACE(std::string(row.pszCommand) + (bPM ? " PM" : " AM"));
            m_messages.m_shown.clear();
            Click(row.nID);
            EXPECT_EQ(m_messages.Texts(), QStringList{"Hour: please enter a whole number from 1 to 12."});
            EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
            EXPECT_FALSE(m_dlg->AlarmRun().IsTesting());
            EXPECT_EQ(m_files.m_calls.size(), nFileCalls);
            EXPECT_TRUE(m_dlg->isVisible());
            EXPECT_EQ(Day(3).m_time, before);
            EXPECT_FALSE(m_alarmTimer.m_armed.has_value());
            EXPECT_TRUE(m_tone.m_tones.empty());
        }
        ExpectIdle();
    }
}

// A file test's flag left set does not keep a stopped alarm beeping: Stop
// silences it at once, and Test is Test again.
TEST_F(RunTest, StopSilencesTheAlarmThoughAFileTestWasLeftSet)
{
    Start();
    SkipOthers();
    Click(IDC_LOCAL);
    Type(IDC_MEDIA_FILE, "/song.ogg");
    Click(IDC_TEST); // flag left set
    Click(IDC_BEEP);
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    ASSERT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    m_tone.m_onTone = [&](std::size_t n) {
        if (n == 2)
            QTimer::singleShot(0, [&] { Click(IDC_RUN); });
    };
    m_alarmTimer.Fire();
    WhileRinging();
    EXPECT_EQ(m_tone.m_tones.size(), 2u);
    EXPECT_TRUE(Button(IDC_TEST)->isEnabled());
    EXPECT_EQ(Button(IDC_TEST)->text(), "&Test");
    EXPECT_EQ(Button(IDC_RUN)->text(), "&Run");
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    // The file test's next press is still its second.
    EXPECT_TRUE(m_dlg->AlarmRun().IsTesting());
}

// A beep test stopped by Test with Run pressed before its last tone has
// ended, or a later start's --run (which presses Run for the user) during a
// beep test: the test falls silent, the alarm arms once the sound has ended,
// and at its moment it rings as an alarm, with Snooze and its notification.
TEST_F(RunTest, RunDuringABeepTestArmsOnlyOnceTheTestIsSilent)
{
    const struct {
        const char* pszWay;
        std::function<void()> stop;
    } kWays[] = {
        {"Test, then Run at once",
         [this] {
             Click(IDC_TEST);
             Click(IDC_RUN);
         }},
        {"a later start's --run", [this] { m_dlg->OnRun(); }},
    };
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.pszWay);
        m_tone.m_tones.clear();
        m_notifier.m_shown.clear();
        m_clock.m_now = CTime(2026, 12, 16, 7, 15, 42);
        Start();
        SkipOthers();
        Type(IDC_MINUTE, "16");
        m_tone.m_onTone = [&](std::size_t n) {
            if (n == 3)
                QTimer::singleShot(0, [&] { way.stop(); });
        };
        Click(IDC_TEST);
        WhileRinging();
        EXPECT_EQ(m_tone.m_tones.size(), 3u);
        ASSERT_TRUE(m_dlg->AlarmRun().IsArmed());
        EXPECT_EQ(Button(IDC_RUN)->text(), "St&op");
        EXPECT_TRUE(Button(IDC_RUN)->isEnabled());
        EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — alarm Wednesday 7:16 AM");
        m_tone.m_onTone = {};
        m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
        m_alarmTimer.Fire();
        ASSERT_TRUE(m_dlg->AlarmRun().CanSnooze());
        EXPECT_EQ(Button(IDC_TEST)->text(), "S&nooze");
        EXPECT_TRUE(Button(IDC_TEST)->isEnabled());
        ASSERT_EQ(m_notifier.m_shown.size(), 1u);
        EXPECT_EQ(m_notifier.m_shown[0].strTitle, "Alarm ringing");
        Click(IDC_RUN);
        WhileRinging();
        ExpectIdle();
    }
}

// Armed for 7:16 in Berlin, the system moves to New York: the alarm rings
// at 7:16 New York time, and the form and the tray still say 7:16.
TEST_F(RunTest, AnAlarmFollowsTheSystemsNewZone)
{
    Start();
    SkipOthers();
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    const QString strDate = Edit(IDC_DATE)->text();
    m_zone.ChangeTo("America/New_York");
    EXPECT_EQ(m_zone.m_nSwitches, 1);
    EXPECT_EQ(m_alarmTimer.m_armed, CTime(2026, 12, 16, 7, 16, 0)); // in New York now
    EXPECT_EQ(Edit(IDC_DATE)->text(), strDate);
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — alarm Wednesday 7:16 AM");
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    m_alarmTimer.Fire();
    EXPECT_TRUE(m_dlg->AlarmRun().IsAlarmRinging());
    EXPECT_EQ(m_dlg->AlarmRun().LateMinutes(), 0);
    Click(IDC_RUN);
    WhileRinging();
}

// The counterpart of stopping without a disc: the lock taken for the run must be lifted from the
// CD radio button and track list too, as the drive holds a disc with five tracks.
TEST_F(RunTest, StopWhileArmedWithADiscRestoresTheCdControls)
{
    m_drives.m_drives = {"/dev/sr0/"};
    m_drives.m_tracks = {{"/dev/sr0/", 5}};
    Start();
    SkipOthers();
    Type(IDC_MINUTE, "30");
    Click(IDC_RUN);
    EXPECT_FALSE(Item(IDC_CD)->isEnabled());
    EXPECT_FALSE(Item(IDC_DRIVE)->isEnabled());
    EXPECT_FALSE(Item(IDC_CD_REFRESH)->isEnabled());
    Click(IDC_RUN);
    ExpectIdle();
    EXPECT_TRUE(Item(IDC_CD)->isEnabled());
    EXPECT_TRUE(Item(IDC_DRIVE)->isEnabled());
    EXPECT_TRUE(Item(IDC_TRACK)->isEnabled());
    EXPECT_TRUE(Item(IDC_CD_REFRESH)->isEnabled());
}

} // namespace

namespace {

TEST_F(RunTest, EscapeOrEnterWhileArmedAsksBeforeCancellingTheAlarm)
{
    Start();
    SkipOthers();
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    const QString strQuestion =
        "The alarm is set for Wednesday, December 16, 2026 at 7:16 AM.\nQuit Dozemark and cancel it?";
    m_messages.m_bAnswer = false;
    QTest::keyClick(Item(IDC_SKIP_TODAY), Qt::Key_Escape);
    QTest::keyClick(Edit(IDC_HOUR), Qt::Key_Return);
    EXPECT_EQ(m_messages.m_asked, QStringList({strQuestion, strQuestion}));
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    // Enter on a button presses that button: Stop here, with no question.
    QTest::keyClick(Button(IDC_RUN), Qt::Key_Return);
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_EQ(m_messages.m_asked.size(), 2);
    Click(IDC_RUN);
    m_messages.m_bAnswer = true;
    QTest::keyClick(Edit(IDC_HOUR), Qt::Key_Enter);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_EQ(m_dlg->result(), QDialog::Accepted);
}

} // namespace

namespace {

// An armed beep alarm rings; at its third tone the user acts. Either the
// action ends the ringing at once, or the ringing goes on through it (then
// Stop ends it at the eighth tone) and the window stays. Ending the window
// asks only whether to save the week, changed since it was loaded.
TEST_F(RunTest, RingThenAct)
{
    enum class EAfter { WindowEnded, Idle, RingsOn };
    const struct {
        const char* pszAction;
        std::function<void()> act;
        EAfter after;
    } kRows[] = {
        {"close box", [this] { m_dlg->close(); }, EAfter::WindowEnded},
        {"Exit", [this] { Click(IDOK); }, EAfter::WindowEnded},
        {"tray Exit", [this] { TrayAction("exitAction")->trigger(); }, EAfter::WindowEnded},
        {"Stop", [this] { Click(IDC_RUN); }, EAfter::Idle},
        {"Space on Stop",
         [this] {
             Button(IDC_RUN)->setFocus();
             QTest::keyClick(Button(IDC_RUN), Qt::Key_Space);
         },
         EAfter::Idle},
        {"Escape", [this] { QTest::keyClick(Item(IDC_SKIP_TODAY), Qt::Key_Escape); }, EAfter::RingsOn},
        {"Enter",
         [this] {
             QTest::keyClick(Edit(IDC_HOUR), Qt::Key_Return);
             QTest::keyClick(Item(IDOK), Qt::Key_Enter);
         },
         EAfter::RingsOn},
        {"Alt+E, the mnemonic of Exit", [this] { QTest::keyClick(Edit(IDC_HOUR), Qt::Key_E, Qt::AltModifier); },
         EAfter::RingsOn},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.pszAction);
        m_clock.m_now = CTime(2026, 12, 16, 7, 15, 42);
        m_tone.m_tones.clear();
        m_messages.m_shown.clear();
        m_messages.m_asked.clear();
        Start();
        SkipOthers();
        Type(IDC_MINUTE, "16");
        Click(IDC_RUN);
        m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
        bool bVisibleAfterAct = false;
        m_tone.m_onTone = [&](std::size_t n) {
            if (n == 3)
                QTimer::singleShot(0, [&] {
                    row.act();
                    bVisibleAfterAct = m_dlg->isVisible();
                });
            if (n == 8)
                QTimer::singleShot(0, [&] { Click(IDC_RUN); });
        };
        m_alarmTimer.Fire();
        WhileRinging();
        m_tone.m_onTone = {};
        EXPECT_FALSE(m_dlg->AlarmRun().IsSounding());
        EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
        EXPECT_FALSE(m_dlg->AlarmRun().IsTesting());
        if (row.after == EAfter::WindowEnded) {
            EXPECT_EQ(m_messages.m_asked, QStringList{"Save the week before quitting?"});
            EXPECT_FALSE(m_dlg->isVisible());
            EXPECT_FALSE(TrayIcon()->isVisible());
            EXPECT_LE(m_tone.m_tones.size(), 4u);
            continue;
        }
        EXPECT_TRUE(m_messages.m_asked.isEmpty());
        EXPECT_TRUE(bVisibleAfterAct);
        EXPECT_TRUE(m_dlg->isVisible());
        if (row.after == EAfter::RingsOn)
            EXPECT_GE(m_tone.m_tones.size(), 8u);
        else
            EXPECT_LE(m_tone.m_tones.size(), 4u);
        ExpectIdle();
        EXPECT_EQ(Edit(IDC_TIME_LEFT)->text(), "");
        EXPECT_EQ(Edit(IDC_PERCENT)->text(), "");
        EXPECT_EQ(Progress()->value(), 0);
        // No disc in the drive: the CD radio and track list end disabled.
        EXPECT_FALSE(Item(IDC_CD)->isEnabled());
        EXPECT_FALSE(Item(IDC_TRACK)->isEnabled());
        EXPECT_TRUE(Item(IDC_DRIVE)->isEnabled());
        EXPECT_TRUE(Item(IDC_CD_REFRESH)->isEnabled());
    }
}

} // namespace

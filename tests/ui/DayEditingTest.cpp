/*
 * Drives the wake-up window through its controls and checks two places apart: what the form shows
 * and what the week's entries hold, indexed from 0 for Sunday. The window opens on Wednesday,
 * December 16, 2026, entry 3, at 7:15. Typing alone changes just the form; a tab change or a click
 * on a radio button reads the whole form into the current entry before it acts, and a field that
 * fails to read stops both. Most tests therefore type, trigger a store, then look at the entry,
 * the form and the messages shown.
 */
#include "WakeDlgFixture.h"

namespace {

// The window's background menu command of that caption.
QAction* MenuAction(const CWakeDlg& dlg, const QString& strText)
{
    // The caption must match to the letter, the ampersand of its shortcut included. The first
    // match wins, and without one the caller gets null, so test the result before using it.
    for (QMenu* pMenu : dlg.findChildren<QMenu*>())
        for (QAction* pAction : pMenu->actions())
            if (pAction->text() == strText)
                return pAction;
    return nullptr;
}

TEST_F(WakeDlgTest, TabChangeStoresTheDayLeftThenShowsTheNewOne)
{
    Start();
    ClickTab(1); // Monday, December 21
    EXPECT_EQ(m_dlg->CurrentDay(), 1);
    EXPECT_EQ(Edit(IDC_DATE)->text(), "Monday, December 21, 2026");
    // The typing, the check box and the path stay in the form until the next tab click stores them
    // together.
    Type(IDC_HOUR, "7");
    Type(IDC_MINUTE, "30");
    SkipBox()->setChecked(true);
    Type(IDC_MEDIA_FILE, "/music/wake.ogg");
    ClickTab(2);
    // Just the time of day was typed; the entry keeps its own date, the Monday after the Wednesday
    // the window opened on.
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 07:30:00");
    EXPECT_EQ(Day(1).m_nSkip, 1);
    EXPECT_EQ(Day(1).m_strMediaFile, "/music/wake.ogg");
    EXPECT_EQ(m_dlg->CurrentDay(), 2);
    EXPECT_EQ(Edit(IDC_DATE)->text(), "Tuesday, December 22, 2026");
    // Tuesday has its own values, so nothing typed for Monday may linger in the form.
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "");
    EXPECT_FALSE(SkipBox()->isChecked());
    // Going back shows what was stored.
    ClickTab(1);
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "7");
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "30");
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/music/wake.ogg");
}

TEST_F(WakeDlgTest, TwelveHourFormRoundTrips)
{
    Start();
    // Noon shows as 12 PM.
    LoadWeek([](CWeek& week) { week[1].SetMoment(CTime(2026, 12, 21, 12, 45, 0)); });
    // Showing Monday fills the form from the entry set above; the minute 45 then stays through all
    // the cases below.
    ClickTab(1);
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "12");
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "45");
    EXPECT_TRUE(Button(IDC_PM)->isChecked());
    EXPECT_FALSE(Button(IDC_AM)->isChecked());
    // What the form says is stored on the entry's own date and shown back
    // as the clock reads it.
    const struct {
        const char* hour;
        int nHalf;
        const char* moment;
        const char* shown;
    } cases[] = {
        {"12", IDC_PM, "Monday, December 21, 2026 12:45:00", "12"},
        {"12", IDC_AM, "Monday, December 21, 2026 00:45:00", "12"},
        {"0", IDC_AM, "Monday, December 21, 2026 00:45:00", "12"},
        {"1", IDC_AM, "Monday, December 21, 2026 01:45:00", "1"},
        {"11", IDC_AM, "Monday, December 21, 2026 11:45:00", "11"},
        {"7", IDC_PM, "Monday, December 21, 2026 19:45:00", "7"},
        {"11", IDC_PM, "Monday, December 21, 2026 23:45:00", "11"},
    };
    // Each row follows hour modulo 12, plus 12 for PM: 12 PM gives 0 + 12 = 12, 12 AM gives 0, 7
    // PM gives 19. The half is clicked before the hour is typed, because that click stores the
    // form too; leaving for Tuesday then stores the new hour, and coming back shows it again.
    for (const auto& c : cases) {
        Click(c.nHalf);
        Type(IDC_HOUR, c.hour);
        ClickTab(2);
        EXPECT_EQ(Moment(Day(1)), c.moment) << c.hour << " " << c.nHalf;
        ClickTab(1);
        EXPECT_EQ(Edit(IDC_HOUR)->text(), c.shown) << c.hour << " " << c.nHalf;
        EXPECT_TRUE(Button(c.nHalf)->isChecked()) << c.hour << " " << c.nHalf;
        EXPECT_FALSE(Button(c.nHalf == IDC_AM ? IDC_PM : IDC_AM)->isChecked()) << c.hour << " " << c.nHalf;
    }
    // An hour of 0 is taken without a message, though it comes back as 12.
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(WakeDlgTest, FailedMinuteOnTabChangeKeepsTheTabAndStoresNothing)
{
    Start();
    ClickTab(1);
    Type(IDC_HOUR, "9");
    // The hour before it is valid, which shows that a store is all or nothing: one bad field keeps
    // the good hour, the skip mark and the path out of the entry as well.
    Type(IDC_MINUTE, "ab");
    SkipBox()->setChecked(true);
    Type(IDC_MEDIA_FILE, "/typed");
    ClickTab(2);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Minute: please enter a whole number from 0 to 59."});
    EXPECT_EQ(m_dlg->CurrentDay(), 1);
    // The tab bar and the window's current day are separate state, and a refused change must leave
    // both on Monday. Otherwise the form would be stored into the wrong day later.
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 07:15:00");
    EXPECT_EQ(Day(1).m_nSkip, 0);
    EXPECT_EQ(Day(1).m_strMediaFile, "");
    // The typing stays for the user to mend; then the change goes through.
    EXPECT_EQ(QApplication::focusWidget(), Item(IDC_MINUTE));
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "9");
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/typed");
    Type(IDC_MINUTE, "30");
    ClickTab(2);
    EXPECT_EQ(m_dlg->CurrentDay(), 2);
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 09:30:00");
    EXPECT_EQ(Day(1).m_nSkip, 1);
    EXPECT_EQ(Day(1).m_strMediaFile, "/typed");
    // Still the one message from the first try: the mended form went through silently.
    EXPECT_EQ(m_messages.m_shown.size(), 1u);
}

TEST_F(WakeDlgTest, TwentyFourHourClockTakesHoursUpTo23AndIsRemembered)
{
    Start();
    QAction* p24Hour = MenuAction(*m_dlg, "&24-hour clock");
    ASSERT_TRUE(p24Hour);
    EXPECT_FALSE(p24Hour->isChecked()); // the C locale reads 12-hour times
    Type(IDC_MINUTE, "30");
    Click(IDC_PM);
    p24Hour->trigger(); // stores the form read on the 12-hour clock first
    // 7:30 PM was read while the 12-hour rules still held, so it becomes 19:30. Read after the
    // switch, the 7 would have meant the morning.
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 19:30:00");
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "19");
    EXPECT_FALSE(Button(IDC_AM)->isVisible());
    EXPECT_FALSE(Button(IDC_PM)->isVisible());
    // 0..23, wrapping.
    Type(IDC_HOUR, "23");
    QTest::keyClick(Edit(IDC_HOUR), Qt::Key_Up);
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "0");
    Type(IDC_HOUR, "13");
    ClickTab(4);
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 13:30:00");
    // The PM flag follows the hour even while the AM and PM buttons are hidden: 13 sets it.
    EXPECT_EQ(Day(3).m_nPM, 1);
    // This is typed on Thursday's form, so the refused click on Wednesday leaves entry 4 current.
    Type(IDC_HOUR, "24");
    ClickTab(3);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Hour: please enter a whole number from 0 to 23."});
    EXPECT_EQ(m_dlg->CurrentDay(), 4);
    // A new window starts on the clock chosen.
    Start();
    // The settings outlive the first window, while the week starts over at 7:15. Midnight is then
    // typed as a plain 0 and stored as 00:05.
    EXPECT_TRUE(MenuAction(*m_dlg, "&24-hour clock")->isChecked());
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "7");
    Type(IDC_HOUR, "0");
    Type(IDC_MINUTE, "5");
    ClickTab(4);
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 00:05:00");
}

TEST_F(WakeDlgTest, ClicksOnRadioButtonsKeepWhatWasTyped)
{
    Start();
    // Each click stores the form first, then acts.
    Type(IDC_HOUR, "7");
    Type(IDC_MINUTE, "30");
    Type(IDC_MEDIA_FILE, "/typed/wake.ogg");
    Click(IDC_LOCAL);
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/typed/wake.ogg");
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_LOCAL);
    EXPECT_EQ(Day(3).m_strMediaFile, "/typed/wake.ogg");
    // The minute is changed between two radio clicks to show that a click keeps the latest typing
    // instead of refilling the form from the older entry.
    Type(IDC_MINUTE, "45");
    Click(IDC_PM);
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "45");
    EXPECT_EQ(Day(3).m_nPM, 1);
    Type(IDC_MEDIA_FILE, "/again.ogg");
    Click(IDC_BEEP);
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/again.ogg");
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    ClickTab(4);
    // The results of several stores add up: hour 7 from the first, minute 45 from the second, and
    // the PM click moves it to 19:45.
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 19:45:00");
    EXPECT_EQ(Day(3).m_strMediaFile, "/again.ogg");
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(WakeDlgTest, ClickOnARadioButtonWithAFormThatFailsDoesNothingMore)
{
    Start();
    Type(IDC_HOUR, "13");
    Click(IDC_PM);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Hour: please enter a whole number from 1 to 12."});
    // Qt checks a radio button before its click handler runs, so after a failed read the window
    // has to put the earlier button back; otherwise the form would disagree with the entry.
    EXPECT_TRUE(Button(IDC_AM)->isChecked());
    EXPECT_FALSE(Button(IDC_PM)->isChecked());
    EXPECT_EQ(Day(3).m_nPM, 0);
    // The hour still reads 13, so this click is refused in the same way, and the sound stays on
    // Beep.
    Click(IDC_LOCAL);
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_FALSE(Button(IDC_LOCAL)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 07:15:00");
}

TEST_F(WakeDlgTest, BrowseChoosesALocalFileAndCancelChangesNothing)
{
    Start();
    // No answer is queued in the fake dialog, so this call comes back as cancelled.
    Click(IDC_BROWSE);
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    ASSERT_EQ(m_files.m_calls.size(), 1u);
    EXPECT_FALSE(m_files.m_calls[0].bSave);
    EXPECT_EQ(m_files.m_calls[0].strFilter, "");

    m_files.m_answers.push_back(QString("/home/me/My Music/wake up.mp3"));
    Click(IDC_BROWSE);
    // Choosing a file also selects the local file as the sound, with no separate click on its
    // button.
    EXPECT_TRUE(Button(IDC_LOCAL)->isChecked());
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/home/me/My Music/wake up.mp3");
    EXPECT_EQ(Day(3).m_strMediaFile, "/home/me/My Music/wake up.mp3");
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_LOCAL);
}

TEST_F(WakeDlgTest, SliderUpdatesTheLabelAndReachesTheEntryAtTheNextStore)
{
    Start();
    for (int i = 0; i < 5; ++i)
        Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), QString("%1Hz").arg(Slider()->value()));
    Slider()->setFocus();
    QTest::keyClick(Slider(), Qt::Key_Home);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "37Hz");
    QTest::keyClick(Slider(), Qt::Key_Right);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "38Hz");
    // The slider reaches the form's value at once, but the entry keeps 500 until the tab change
    // stores it. Thursday then shows its own 500, not the 38 just set.
    EXPECT_EQ(m_dlg->Form().nBeepFreq, 38);
    EXPECT_EQ(Day(3).m_nBeepFreq, 500);
    ClickTab(4);
    EXPECT_EQ(Day(3).m_nBeepFreq, 38);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "500Hz");
}

TEST_F(WakeDlgTest, SliderMoveWithABadHourPutsTheSliderBack)
{
    Start();
    Type(IDC_HOUR, "13");
    // Moving the slider reads the form as well, so the bad hour fails it. The slider has already
    // moved by then and must go back to 500 to agree with its label.
    Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Hour: please enter a whole number from 1 to 12."});
    EXPECT_EQ(Slider()->value(), 500);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "500Hz");
    EXPECT_EQ(QApplication::focusWidget(), Item(IDC_HOUR));
}

TEST_F(WakeDlgTest, DefaultFrequencyChecksBeepOnlyWhenNotArmed)
{
    Start();
    Click(IDC_LOCAL);
    Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Click(IDC_DEFAULT_FREQ);
    EXPECT_EQ(Slider()->value(), 500);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "500Hz");
    // With no alarm armed, asking for the default frequency also switches the sound from the local
    // file to Beep.
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);

    // Armed on today's entry (7:30 is still to come), which stays shown.
    Type(IDC_MINUTE, "30");
    Click(IDC_LOCAL);
    Click(IDC_RUN);
    ASSERT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    ASSERT_EQ(m_dlg->CurrentDay(), 3);
    Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Click(IDC_DEFAULT_FREQ);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "500Hz");
    // With the alarm armed the frequency is still reset, but the sound it is going to play must
    // not change under it.
    EXPECT_TRUE(Button(IDC_LOCAL)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_LOCAL);
}

TEST_F(WakeDlgTest, UpdateTimeRespreadsTheWeekAndShowsToday)
{
    Start();
    // Friday gets values of its own, so that the checks below can tell a new moment from a wiped
    // entry.
    LoadWeek([](CWeek& week) {
        week[5].m_strMediaFile = "/friday.ogg";
        week[5].m_nMediaKind = MEDIA_LOCAL;
        week[5].m_nBeepFreq = 880;
    });
    ClickTab(1);
    Type(IDC_HOUR, "5");                          // never stored: Update Time drops it
    m_clock.m_now = CTime(2026, 12, 18, 6, 5, 9); // Friday
    Click(IDC_UPDATE_TIME);
    EXPECT_EQ(Tabs()->currentIndex(), 5);
    EXPECT_EQ(m_dlg->CurrentDay(), 5);
    // At the start of the minute: no seconds hide behind the form.
    EXPECT_EQ(Moment(Day(5)), "Friday, December 18, 2026 06:05:00");
    // The week is spread forward from the new today: Friday is the 18th, Monday comes three days
    // later, and Thursday, six days on, is the last. Each takes the clock's 6:05.
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 06:05:00");
    EXPECT_EQ(Moment(Day(4)), "Thursday, December 24, 2026 06:05:00");
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "6");
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "05");
    // Only the moments are renewed; the file, the kind of sound and the frequency stay with their
    // day.
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/friday.ogg");
    EXPECT_TRUE(Button(IDC_LOCAL)->isChecked());
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "880Hz");
    EXPECT_EQ(Edit(IDC_DATE)->text(), "Friday, December 18, 2026");
}

TEST_F(WakeDlgTest, TheProgramsOwnChangesRunNoHandler)
{
    Start();
    // Today's frequency lies beyond the slider; Thursday's kind is none of 1..3.
    ShowKeptWeek([](CWeek& week) {
        week[3].m_nBeepFreq = 20000;
        week[4].m_nMediaKind = 7;
    });
    // Writing the frequency moves the slider and does not reformat the label.
    EXPECT_EQ(Slider()->value(), 15000);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "20000Hz");
    Type(IDC_HOUR, "9");
    // Selecting a tab from the program stores nothing and moves nothing.
    DayTab()->SetCurSel(0);
    // The unstored 9 serves as a probe: had the tab handler run, Wednesday would now hold 9:15 and
    // Sunday would be current.
    EXPECT_EQ(m_dlg->CurrentDay(), 3);
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 07:15:00");
    // Checking a radio button from the program does not change the entry.
    for (int nID : {IDC_LOCAL, IDC_CD, IDC_BEEP})
        Button(nID)->setChecked(nID == IDC_LOCAL);
    // Only a user's click changes the entry, so the form may show Local while the entry still says
    // Beep.
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    Button(IDC_PM)->setChecked(true);
    EXPECT_EQ(Day(3).m_nPM, 0);
    // A loaded entry with a kind outside 1..3 keeps the previous buttons.
    ClickTab(4);
    // Kind 7 matches no button, so Local, checked by the loop above, simply stays.
    EXPECT_TRUE(Button(IDC_LOCAL)->isChecked());
}

} // namespace

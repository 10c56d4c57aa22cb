#include "WakeDlgFixture.h"

namespace {

TEST_F(WakeDlgTest, TabChangeStoresTheDayLeftThenShowsTheNewOne)
{
    Start();
    ClickTab(1); // Monday, December 21
    EXPECT_EQ(m_dlg->CurrentDay(), 1);
    EXPECT_EQ(Edit(IDC_DATE)->text(), "Monday, December 21, 2026");
    Type(IDC_HOUR, "7");
    Type(IDC_MINUTE, "30");
    SkipBox()->setChecked(true);
    Type(IDC_MEDIA_FILE, "/music/wake.ogg");
    ClickTab(2);
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 07:30:00");
    EXPECT_EQ(Day(1).m_bSkip, 1);
    EXPECT_EQ(Day(1).m_strMediaFile, "/music/wake.ogg");
    EXPECT_EQ(m_dlg->CurrentDay(), 2);
    EXPECT_EQ(Edit(IDC_DATE)->text(), "Tuesday, December 22, 2026");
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
    LoadWeek([](CWeek& week) { week[1].m_time = CTime(2026, 12, 21, 12, 45, 10); });
    ClickTab(1);
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "12");
    EXPECT_TRUE(Button(IDC_AM)->isChecked());
    ClickTab(2);
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 12:45:00");
    // PM with 12 stays noon.
    ClickTab(1);
    Click(IDC_PM);
    EXPECT_EQ(Day(1).m_bPM, 1);
    ClickTab(2);
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 12:45:00");
    // 7:30 with PM becomes 19:30, shown back as 7 PM.
    ClickTab(1);
    Type(IDC_HOUR, "7");
    Type(IDC_MINUTE, "30");
    Click(IDC_PM);
    ClickTab(2);
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 19:30:00");
    ClickTab(1);
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "7");
    EXPECT_TRUE(Button(IDC_PM)->isChecked());
    EXPECT_FALSE(Button(IDC_AM)->isChecked());
}

TEST_F(WakeDlgTest, FailedMinuteOnTabChangeKeepsTheOldMinuteAndDropsLaterEdits)
{
    Start();
    ClickTab(1);
    Type(IDC_HOUR, "9");
    Type(IDC_MINUTE, "ab");
    SkipBox()->setChecked(true);
    Type(IDC_MEDIA_FILE, "/typed");
    ClickTab(2);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Please enter an integer."});
    EXPECT_EQ(m_dlg->CurrentDay(), 2);
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 09:15:00");
    EXPECT_EQ(Day(1).m_bSkip, 0);
    EXPECT_EQ(Day(1).m_strMediaFile, "");
}

TEST_F(WakeDlgTest, HourThirteenCarriesIntoTheNextDate)
{
    Start();
    ClickTab(1);
    Click(IDC_PM);
    Type(IDC_HOUR, "13");
    ClickTab(2);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Please enter an integer between 0 and 12."});
    EXPECT_EQ(Moment(Day(1)), "Tuesday, December 22, 2026 01:15:00");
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
    Type(IDC_MINUTE, "45");
    Click(IDC_PM);
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "45");
    EXPECT_EQ(Day(3).m_bPM, 1);
    Type(IDC_MEDIA_FILE, "/again.ogg");
    Click(IDC_BEEP);
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/again.ogg");
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    ClickTab(4);
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 19:45:00");
    EXPECT_EQ(Day(3).m_strMediaFile, "/again.ogg");
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(WakeDlgTest, ClickOnARadioButtonWithAFormThatFailsDoesNothingMore)
{
    Start();
    Type(IDC_HOUR, "13");
    Click(IDC_PM);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Please enter an integer between 0 and 12."});
    EXPECT_TRUE(Button(IDC_AM)->isChecked());
    EXPECT_FALSE(Button(IDC_PM)->isChecked());
    EXPECT_EQ(Day(3).m_bPM, 0);
    Click(IDC_LOCAL);
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_FALSE(Button(IDC_LOCAL)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 07:15:42");
}

TEST_F(WakeDlgTest, BrowseChoosesALocalFileAndCancelChangesNothing)
{
    Start();
    Click(IDC_BROWSE);
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    ASSERT_EQ(m_files.m_calls.size(), 1u);
    EXPECT_FALSE(m_files.m_calls[0].bSave);
    EXPECT_EQ(m_files.m_calls[0].strFilter, "");

    m_files.m_answers.push_back(QString("/home/me/My Music/wake up.mp3"));
    Click(IDC_BROWSE);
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
    Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Please enter an integer between 0 and 12."});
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
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);

    Click(IDC_LOCAL);
    Click(IDC_RUN);
    ASSERT_TRUE(m_dlg->AlarmRun().IsRunning());
    Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Click(IDC_DEFAULT_FREQ);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "500Hz");
    EXPECT_TRUE(Button(IDC_LOCAL)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_LOCAL);
}

TEST_F(WakeDlgTest, UpdateTimeRespreadsTheWeekAndShowsToday)
{
    Start();
    LoadWeek([](CWeek& week) {
        week[5].m_strMediaFile = "/friday.ogg";
        week[5].m_nMediaKind = MEDIA_LOCAL;
        week[5].m_nBeepFreq = 880;
    });
    ClickTab(1);
    Type(IDC_HOUR, "5"); // never stored: Update Time drops it
    m_clock.m_now = CTime(2026, 12, 18, 6, 5, 9); // Friday
    Click(IDC_UPDATE_TIME);
    EXPECT_EQ(Tabs()->currentIndex(), 5);
    EXPECT_EQ(m_dlg->CurrentDay(), 5);
    EXPECT_EQ(Moment(Day(5)), "Friday, December 18, 2026 06:05:09");
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 06:05:09");
    EXPECT_EQ(Moment(Day(4)), "Thursday, December 24, 2026 06:05:09");
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "6");
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "5");
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/friday.ogg");
    EXPECT_TRUE(Button(IDC_LOCAL)->isChecked());
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "880Hz");
    EXPECT_EQ(Edit(IDC_DATE)->text(), "Friday, December 18, 2026");
}

TEST_F(WakeDlgTest, TheProgramsOwnChangesRunNoHandler)
{
    Start();
    // Today's frequency lies beyond the slider; Thursday's kind is none of 1..3.
    LoadWeek([](CWeek& week) {
        week[3].m_nBeepFreq = 20000;
        week[4].m_nMediaKind = 7;
    });
    // Writing the frequency moves the slider and does not reformat the label.
    EXPECT_EQ(Slider()->value(), 15000);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "20000Hz");
    Type(IDC_HOUR, "9");
    // Selecting a tab from the program stores nothing and moves nothing.
    DayTab()->SetCurSel(0);
    EXPECT_EQ(m_dlg->CurrentDay(), 3);
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 07:15:42");
    // Checking a radio button from the program does not change the entry.
    for (int nID : {IDC_LOCAL, IDC_CD, IDC_BEEP})
        Button(nID)->setChecked(nID == IDC_LOCAL);
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    Button(IDC_PM)->setChecked(true);
    EXPECT_EQ(Day(3).m_bPM, 0);
    // A loaded entry with a kind outside 1..3 keeps the previous buttons.
    ClickTab(4);
    EXPECT_TRUE(Button(IDC_LOCAL)->isChecked());
}

} // namespace

#include "WakeDlgFixture.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// Posts an action to run at the next turn of the beep loop, as a user's
// click would arrive between two tones.
void Post(std::function<void()> action)
{
    // A zero timer fires once control is back in the event loop, so the action never runs inside
    // the tone callback that posted it. Whatever the action captures by reference must live until
    // then, which holds for test locals as long as the test is still in WhileRinging or another
    // wait.
    QTimer::singleShot(0, std::move(action));
}

TEST_F(WakeDlgTest, BeepTestRunsUntilTestIsPressedAgain)
{
    Start();
    QString strCaptionDuring;
    // Starts as the opposite of what is expected, so the check below fails if the callback never
    // reaches the second tone.
    bool bRunEnabledDuring = true;
    m_tone.m_onTone = [&](std::size_t n) {
        if (n == 2) {
            strCaptionDuring = Button(IDC_TEST)->text();
            bRunEnabledDuring = Button(IDC_RUN)->isEnabled();
        }
        if (n == 3)
            Post([&] { Click(IDC_TEST); });
    };
    Click(IDC_TEST);
    WhileRinging();
    EXPECT_EQ(strCaptionDuring, "St&op");
    EXPECT_FALSE(bRunEnabledDuring);
    // Three tones; the second press stops the test at once, with no tone of
    // its own.
    EXPECT_EQ(m_tone.m_tones, std::vector<int>(3, 500));
    EXPECT_EQ(Button(IDC_TEST)->text(), "&Test");
    EXPECT_EQ(Button(IDC_RUN)->text(), "&Run");
    EXPECT_FALSE(m_dlg->AlarmRun().IsTesting());
    EXPECT_TRUE(Button(IDC_RUN)->isEnabled());
    EXPECT_TRUE(Item(IDC_HOUR)->isEnabled());
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(WakeDlgTest, SliderChangesTheNextTone)
{
    Start();
    m_tone.m_onTone = [&](std::size_t n) {
        // The action posted at tone 2 shows in tone 3, index 2, and the one posted at tone 4 shows
        // in tone 5, index 4. The sixth tone ends the test.
        if (n == 2)
            Post([&] {
                Slider()->setFocus();
                QTest::keyClick(Slider(), Qt::Key_End);
            });
        if (n == 4)
            Post([&] { Click(IDC_DEFAULT_FREQ); });
        if (n == 6)
            Post([&] { Click(IDC_TEST); });
    };
    Click(IDC_TEST);
    WhileRinging();
    // Has to stop the test on failure, because the lines below index up to the fifth tone.
    ASSERT_GE(m_tone.m_tones.size(), 6u);
    EXPECT_EQ(m_tone.m_tones[1], 500);
    EXPECT_EQ(m_tone.m_tones[2], 15000);
    EXPECT_EQ(m_tone.m_tones[4], 500);
}

TEST_F(WakeDlgTest, FailingTonesAreReportedOnceAfterRingingWithoutSpinning)
{
    Start();
    m_tone.m_bWorks = false;
    QElapsedTimer clock;
    clock.start();
    // A timer ends this test, not a tone count, because the rate is measured over elapsed time. It
    // is set before the sound starts and fires from the event loop while WhileRinging runs.
    QTimer::singleShot(1000, [&] { Click(IDC_TEST); });
    Click(IDC_TEST);
    WhileRinging();
    const qint64 nMs = clock.elapsed();
    // About one turn per 50 ms, not thousands.
    const double dTurnsPerSecond = static_cast<double>(m_tone.m_tones.size()) * 1000.0 / static_cast<double>(nMs);
    // One turn per 50 ms is 20 a second, so about 20 failed tones are recorded in the one second;
    // the limits leave room on both sides. All those failures still give a single message.
    EXPECT_GT(dTurnsPerSecond, 5); // slack for a loaded machine
    EXPECT_LT(dTurnsPerSecond, 30);
    EXPECT_EQ(m_messages.Texts(), QStringList{"There was an error in Beeping\nI'll be damned if I know why"});
}

TEST_F(WakeDlgTest, FileTestOpensTheFileOnEveryPress)
{
    Start();
    Click(IDC_LOCAL);
    // The leading dash, the space and the semicolon in the name must reach the opener unchanged.
    Type(IDC_MEDIA_FILE, "/home/me/-wake up; now.ogg");
    Click(IDC_TEST);
    EXPECT_TRUE(m_dlg->AlarmRun().IsTesting());
    EXPECT_TRUE(Item(IDC_HOUR)->isEnabled()); // nothing locked for a file
    // The second press clears the testing state but opens the file again, hence two equal paths
    // below.
    Click(IDC_TEST);
    EXPECT_FALSE(m_dlg->AlarmRun().IsTesting());
    EXPECT_EQ(m_opener.m_opened, std::vector<std::string>(2, "/home/me/-wake up; now.ogg"));
    EXPECT_TRUE(m_tone.m_tones.empty());
}

// The armed entry rings its own sound, whichever tab the user looks at
// meanwhile: Thursday's beep while Monday's file is shown, and Thursday's
// file while Monday's beep is shown.
TEST_F(WakeDlgTest, TheArmedEntryRingsItsOwnSoundWhileAnotherTabIsShown)
{
    const struct {
        int nThursdayKind;
        int nMondayKind;
        std::vector<std::string> opened;
        std::size_t nMinTones;
    } kRows[] = {
        {MEDIA_BEEP, MEDIA_LOCAL, {}, 1},
        {MEDIA_LOCAL, MEDIA_BEEP, {"/thursday.ogg"}, 0},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.nThursdayKind);
        // The previous row left the clock at Thursday 6:00 and its records filled, so both are
        // reset before the window is started again.
        m_clock.m_now = CTime(2026, 12, 16, 7, 15, 42);
        m_opener.m_opened.clear();
        m_tone.m_tones.clear();
        m_tone.m_onTone = {};
        Start();
        LoadWeek([&](CWeek& week) {
            week[4].SetMoment(CTime(2026, 12, 17, 6, 0, 0)); // Thursday rings
            week[4].m_nMediaKind = row.nThursdayKind;
            week[4].m_strMediaFile = "/thursday.ogg";
            week[4].m_nBeepFreq = 880;
            // Wednesday, today's entry, is skipped along with the others, leaving Thursday as the
            // one entry that can be armed.
            for (int i : {3, 5, 6, 0, 1, 2})
                week[static_cast<std::size_t>(i)].m_nSkip = 1;
            week[1].m_nMediaKind = row.nMondayKind;
            week[1].m_strMediaFile = "/monday.ogg";
            week[1].m_nBeepFreq = 300;
        });
        Click(IDC_RUN);
        ASSERT_TRUE(m_dlg->AlarmRun().IsArmed());
        EXPECT_EQ(m_dlg->AlarmRun().AlarmDay(), 4);
        // The armed entry is shown first; the user then looks at Monday.
        EXPECT_EQ(Tabs()->currentIndex(), 4);
        ClickTab(1);
        EXPECT_EQ(m_dlg->CurrentDay(), 1);
        // Matters for the beep row alone. The file row sounds no tone, so nothing is posted there
        // and the alarm has to end without a Stop.
        m_tone.m_onTone = [&](std::size_t n) {
            if (n == 3)
                Post([&] { Click(IDC_RUN); });
        };
        m_clock.m_now = CTime(2026, 12, 17, 6, 0, 0);
        // The clock already stands at the armed moment, so the tick itself starts the alarm, with
        // no call to the alarm timer.
        Tick();
        WhileRinging();
        EXPECT_EQ(m_opener.m_opened, row.opened);
        EXPECT_GE(m_tone.m_tones.size(), row.nMinTones);
        // Thursday's 880 and Monday's 300 differ so that a tone taken from the tab on show would
        // be caught. In the file row the list may be empty, and the recorded path carries the
        // proof.
        for (int nFreq : m_tone.m_tones)
            EXPECT_EQ(nFreq, 880);
        EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
        EXPECT_EQ(Button(IDC_RUN)->text(), "&Run");
        EXPECT_EQ(m_dlg->CurrentDay(), 1);
    }
}

} // namespace

namespace {

TEST_F(WakeDlgTest, AlarmWhoseFileCannotBeOpenedBeepsAndThenSaysWhy)
{
    const std::string strMissing = "/music/gone.ogg";
    // Gives the opener a reason to report for this path; the same text returns in the notification
    // and in the message box.
    m_opener.m_failures[strMissing] = "The file does not exist.";
    Start();
    SkipAllBut(3);
    Click(IDC_LOCAL);
    Type(IDC_MEDIA_FILE, QString::fromStdString(strMissing));
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    QStringList shownWhileRinging;
    m_tone.m_onTone = [&](std::size_t n) {
        // Taken at the first fallback tone and compared after the ringing, to show that no message
        // box came up while the alarm was sounding.
        if (n == 1)
            shownWhileRinging = m_messages.Texts();
        if (n == 3)
            Post([&] {
                EXPECT_EQ(Button(IDC_RUN)->text(), "St&op");
                Click(IDC_RUN);
            });
    };
    Tick();
    // The attempt is recorded during the tick, although its failure is reported later.
    EXPECT_EQ(m_opener.m_opened, std::vector<std::string>{strMissing});
    // The failure arrives from the event loop; the fallback beeps until Stop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_messages.m_shown.empty(); }));
    EXPECT_TRUE(shownWhileRinging.isEmpty());
    // The ringing's notification says why it beeps.
    ASSERT_FALSE(m_notifier.m_shown.empty());
    EXPECT_EQ(m_notifier.m_shown.back().strTitle, "Alarm ringing");
    EXPECT_EQ(m_notifier.m_shown.back().strBody, "Wednesday, December 16, 2026 at 7:16 AM\n"
                                                 "The alarm could not open /music/gone.ogg:\nThe file does not exist.");
    EXPECT_GE(m_tone.m_tones.size(), 3u);
    EXPECT_EQ(m_tone.m_tones.front(), 500);
    EXPECT_EQ(m_messages.Texts(), QStringList{"The alarm could not open /music/gone.ogg:\nThe file does not exist."});
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_EQ(Button(IDC_RUN)->text(), "&Run");
    EXPECT_TRUE(Item(IDC_HOUR)->isEnabled());

    // A test of the same entry only says why.
    m_tone.m_tones.clear();
    m_messages.m_shown.clear();
    Click(IDC_TEST);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_messages.m_shown.empty(); }));
    EXPECT_EQ(m_messages.Texts(), QStringList{"The alarm could not open /music/gone.ogg:\nThe file does not exist."});
    EXPECT_TRUE(m_tone.m_tones.empty());
}

TEST_F(WakeDlgTest, PathThatIsNotUtf8KeepsItsBytesUnlessEdited)
{
    // In UTF-8 the byte E9 opens a three-byte sequence, and the full stop after it cannot continue
    // one. A round trip through QString would therefore not give this path back.
    const std::string strLatin1 = "/music/caf\xe9.ogg";
    Start();
    LoadWeek([&](CWeek& week) {
        week[3].m_strMediaFile = strLatin1;
        week[3].m_nMediaKind = MEDIA_LOCAL;
    });
    Click(IDC_TEST);
    Click(IDC_TEST);
    // Leaving the tab stores the form into Wednesday's entry. The path field was not edited, so
    // the original bytes have to survive the store.
    ClickTab(4);
    EXPECT_EQ(Day(3).m_strMediaFile, strLatin1);
    EXPECT_EQ(m_opener.m_opened, std::vector<std::string>(2, strLatin1));
    ClickTab(3);
    // Typing replaces the path, so the next store writes the field's text as UTF-8, where é
    // becomes the two bytes C3 A9.
    Type(IDC_MEDIA_FILE, "/music/caf\u00e9.ogg");
    ClickTab(4);
    EXPECT_EQ(Day(3).m_strMediaFile, "/music/caf\xc3\xa9.ogg");
}

} // namespace

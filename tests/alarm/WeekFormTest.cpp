/*
 * Checks how the week form, the editor behind it and the alarm run act together when buttons and
 * keys are pressed, the CD drives are scanned or the window is closed. A fake view stands in for
 * the window: a test sets its controls and answers, calls the form, then compares the log of calls
 * the view received with the state of the editor and the run. The fake shares the editor with the
 * form, so a media kind chosen through the view reaches the entry too. The last test uses no form;
 * it brings a run into each state and asks the key rules directly.
 */
#include "AlarmRunRig.h"

#include "alarm/FormView.h"
#include "alarm/WeekEditor.h"
#include "alarm/WeekForm.h"
#include "alarm/WindowKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A form whose controls hold m_controls, valid or not, and that writes
// down what it was asked.
class CFakeFormView : public CFormView {
public:
    explicit CFakeFormView(CWeekEditor& editor) : m_editor(editor) {}

    // FormEntry hands this out even while m_bValid is false, so whether the values may be used is
    // told only by ReadControls.
    CEntryForm m_controls;
    bool m_bValid = true;
    ESaveAnswer m_answer = ESaveAnswer::Cancel;
    bool m_bSaves = true;
    bool m_bQuitArmed = false;
    bool m_bDrives = true;
    int m_nTracks = 0;
    // Holds the calls that write, ask, say or lock something, in order. ReadControls, FormEntry,
    // ScanCdDrives and CountDayDriveTracks leave no trace here, so expected logs do not list them.
    std::vector<std::string> m_log;

    bool ReadControls() override { return m_bValid; }
    CEntryForm FormEntry() const override { return m_controls; }
    void WriteControls() override { m_log.push_back("write"); }
    void TakeTimeAndTexts(const CEntryForm& form) override
    {
        // Only hour and minute are copied. The half of the day goes to the log alone, and
        // m_controls.bPM stays as it was.
        m_controls.nHour = form.nHour;
        m_controls.nMinute = form.nMinute;
        m_log.push_back(std::string("time ") + (form.bPM ? "pm" : "am"));
    }
    void TakeMediaChoices(const CEntryForm& form) override
    {
        m_controls.nMediaKind = form.nMediaKind;
        m_log.push_back("media");
    }
    void CheckChoices(bool bPM, int nKind) override
    {
        m_log.push_back(std::string("check ") + (bPM ? "pm " : "am ") + std::to_string(nKind));
    }
    void ChooseMediaKind(int nKind) override
    {
        m_controls.nMediaKind = nKind;
        // The entry is changed along with the control, so after a "choose" in the log the editor
        // and m_controls agree on the kind.
        m_editor.SetMediaKind(nKind);
        m_log.push_back("choose " + std::to_string(nKind));
    }
    bool ScanCdDrives() override { return m_bDrives; }
    int CountDayDriveTracks() override { return m_nTracks; }
    void ShowTracks(int nCount) override { m_log.push_back("tracks " + std::to_string(nCount)); }
    void LockCdControls(bool bLock) override { m_log.push_back(bLock ? "lock cd" : "unlock cd"); }
    void SayCd(ECdNotice notice) override
    {
        m_log.push_back(notice == ECdNotice::CantDetect ? "cannot detect" : "no audio cd");
    }
    void SayNoCd() override { m_log.push_back("no cd"); }
    ESaveAnswer AskSave() override
    {
        m_log.push_back("ask save");
        return m_answer;
    }
    bool AskQuitWhileArmed() override
    {
        m_log.push_back("ask quit");
        return m_bQuitArmed;
    }
    void CloseWindow(bool bOK) override { m_log.push_back(bOK ? "close ok" : "close cancel"); }
    bool SaveWeekAs() override
    {
        m_log.push_back("save as");
        return m_bSaves;
    }

private:
    CWeekEditor& m_editor;
};

// The form on Wednesday 2026-12-16 07:15:42 with the run beside it; the
// controls hold 09:30, a beep, and the entries are on the 24-hour clock.
class WeekFormTest : public ::testing::Test, public AlarmRunRig {
protected:
    WeekFormTest()
    {
        // The clock is chosen before Show, so the form copied here and the 09:30 put over it are
        // on the same clock that a later store reads.
        m_editor.Set24Hour(true);
        m_view.m_controls = m_editor.Show();
        m_view.m_controls.nHour = 9;
        m_view.m_controls.nMinute = 30;
        m_view.m_controls.nMediaKind = MEDIA_BEEP;
    }

    // Members are built in this order: the editor takes its time from the rig, a base class and so
    // already built, the view keeps a reference to the editor, and the form is given both. Moving
    // one up would hand out an object not yet built.
    CWeekEditor m_editor{m_time.Now()};
    CFakeFormView m_view{m_editor};
    CWeekForm m_form{m_editor, m_view};
};

TEST_F(WeekFormTest, RunStoresTheFormAndArmsThenStopsWithoutReadingIt)
{
    ASSERT_TRUE(m_form.PressRun(m_run, m_time.Now()));
    EXPECT_EQ(m_run.State(), CAlarmRun::EState::Armed);
    EXPECT_EQ(m_editor.Current().m_time.Format("%H:%M"), "09:30");

    // A half-typed field does not keep the alarm from being stopped.
    m_view.m_bValid = false;
    // The same call as above now stops, because the run is armed. It returns true with an invalid
    // form, so stopping does not depend on ReadControls.
    EXPECT_TRUE(m_form.PressRun(m_run, m_time.Now()));
    EXPECT_EQ(m_run.State(), CAlarmRun::EState::Idle);
}

TEST_F(WeekFormTest, RunWithAFieldOutOfRangeArmsAndStoresNothing)
{
    const CTime before = m_editor.Current().m_time;
    m_view.m_bValid = false;
    EXPECT_FALSE(m_form.PressRun(m_run, m_time.Now()));
    EXPECT_EQ(m_run.State(), CAlarmRun::EState::Idle);
    EXPECT_EQ(m_editor.Current().m_time.GetTime(), before.GetTime());
}

TEST_F(WeekFormTest, RunOnACdEntryWithNoDiscSaysSoAndLeavesABeepUnarmed)
{
    // The CD kind is set only in the controls, so the press has to store the form before it can
    // find that the entry needs a disc. The notice then comes first and the beep is chosen after
    // it.
    m_view.m_controls.nMediaKind = MEDIA_CD;
    m_editor.SetCdTracks(0);
    EXPECT_FALSE(m_form.PressRun(m_run, m_time.Now()));
    EXPECT_EQ(m_run.State(), CAlarmRun::EState::Idle);
    EXPECT_EQ(m_editor.Current().m_nMediaKind, MEDIA_BEEP);
    EXPECT_EQ(m_view.m_log, (std::vector<std::string>{"no cd", "choose " + std::to_string(MEDIA_BEEP)}));
}

TEST_F(WeekFormTest, AClickOnAFormThatFailsPutsTheEntrysButtonsBack)
{
    // The entry says local file while the controls already say CD, as just after a click. With a
    // failing field nothing is stored, and the view is told to check the buttons for the entry's
    // own kind.
    m_editor.SetMediaKind(MEDIA_LOCAL);
    m_view.m_controls.nMediaKind = MEDIA_CD; // the button just clicked
    m_view.m_bValid = false;
    EXPECT_FALSE(m_form.StoreBeforeClick());
    EXPECT_EQ(m_editor.Current().m_nMediaKind, MEDIA_LOCAL);
    EXPECT_EQ(m_view.m_log, (std::vector<std::string>{"check am " + std::to_string(MEDIA_LOCAL)}));

    // The fake's CheckChoices only logs, so m_controls still holds the CD kind, and the same click
    // on a valid form now stores it.
    m_view.m_bValid = true;
    EXPECT_TRUE(m_form.StoreBeforeClick());
    EXPECT_EQ(m_editor.Current().m_nMediaKind, MEDIA_CD);
}

TEST_F(WeekFormTest, ShowingAnAfternoonEntryTakesItsHalfOfTheDayAndIsNoChange)
{
    m_editor.Set24Hour(false);
    m_view.m_controls.nHour = 3;
    m_view.m_controls.nMinute = 0;
    // The afternoon is told through the editor here, not through m_controls.bPM, and 3:00 is
    // stored as 15:00.
    m_editor.SetPM(true);
    ASSERT_TRUE(m_form.Store());
    m_form.MarkSaved();
    m_editor.SetPM(false); // as a click on AM left it, then another day shown and back
    m_view.m_log.clear();
    m_form.ShowDay();
    // The half of the day comes from the stored 15:00, not from the flag just set to AM, hence
    // "time pm". The order counts as well: the view takes the entry's values before it is told to
    // write its controls.
    EXPECT_EQ(m_view.m_log, (std::vector<std::string>{"time pm", "media", "write"}));
    EXPECT_FALSE(m_editor.IsChangedSinceSaved());
}

TEST_F(WeekFormTest, TestNeedsAValidFormToStartButNotToStop)
{
    // One call both starts and stops a test, depending on whether one is running, so the three
    // presses differ only in the form's validity and the run's state.
    m_view.m_bValid = false;
    m_form.PressTest(m_run);
    EXPECT_FALSE(m_run.IsTesting());
    m_view.m_bValid = true;
    m_form.PressTest(m_run);
    EXPECT_TRUE(m_run.IsTesting());
    m_view.m_bValid = false; // Stop needs no valid form
    m_form.PressTest(m_run);
    EXPECT_FALSE(m_run.IsTesting());
}

TEST_F(WeekFormTest, TestStandsForSnoozeWhileAnAlarmRings)
{
    // PressRun and Due belong to the rig and drive the run without the form. The press below must
    // then snooze, not start a test, and does so although the form is invalid.
    PressRun();
    Due();
    ASSERT_TRUE(m_run.CanSnooze());
    m_view.m_bValid = false;
    m_form.PressTest(m_run);
    EXPECT_FALSE(m_run.IsTesting());
    EXPECT_TRUE(m_run.IsSnoozed());
}

// The CD controls at start and on Refresh, with and without drives and a disc.
TEST_F(WeekFormTest, CdControlsFollowTheDrivesAndTheDisc)
{
    const std::string beep = std::to_string(MEDIA_BEEP);
    const std::string cd = std::to_string(MEDIA_CD);
    struct Row {
        const char* pszName;
        bool bRefresh;
        bool bDrives;
        int nTracks;
        std::vector<std::string> log;
    };
    // The rows share one form and editor and run in order, so each starts from the media kind the
    // one before it left. The refresh with a disc chooses the CD, and the last row expects the
    // beep to be chosen again. Without a drive the controls are just locked, with no notice.
    const Row kRows[] = {
        {"start, no drive", false, false, 0, {"lock cd"}},
        {"start, a disc", false, true, 12, {"tracks 12"}},
        {"start, a drive with no disc", false, true, 0, {"cannot detect", "check am " + beep, "lock cd"}},
        {"refresh, a disc", true, true, 3, {"tracks 3", "unlock cd", "choose " + cd}},
        {"refresh, no disc", true, true, 0, {"tracks 0", "no audio cd", "choose " + beep, "lock cd"}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        // Set afresh for each row, because a row with a disc puts the track back to 0. Otherwise
        // the third row, which expects 5 to be left alone, would start from the second row's 0.
        m_editor.SetTrack(5);
        m_view.m_bDrives = row.bDrives;
        m_view.m_nTracks = row.nTracks;
        m_view.m_log.clear();
        if (row.bRefresh)
            m_form.RefreshCd();
        else
            m_form.InitCd();
        EXPECT_EQ(m_view.m_log, row.log);
        EXPECT_EQ(m_editor.Show().nTrack, row.nTracks > 0 ? 0 : 5);
    }
}

// Quitting with the form as it stands: whether it asks, and whether it
// may quit.
TEST_F(WeekFormTest, QuittingOffersAChangedWeekForSaving)
{
    struct Row {
        const char* pszName;
        bool bValid;
        bool bChanged;
        ESaveAnswer answer;
        bool bSaves;
        bool bQuits;
        std::vector<std::string> log;
    };
    // Save lets the program quit only if SaveWeekAs succeeds, Discard lets it quit and Cancel
    // keeps it open. The unchanged row answers Cancel and still quits, since it is not asked. A
    // field out of range refuses the quit before a question is put.
    const Row kRows[] = {
        {"a field out of range", false, true, ESaveAnswer::Save, true, false, {}},
        {"unchanged", true, false, ESaveAnswer::Cancel, true, true, {}},
        {"changed, saved", true, true, ESaveAnswer::Save, true, true, {"ask save", "save as"}},
        {"changed, Save As cancelled", true, true, ESaveAnswer::Save, false, false, {"ask save", "save as"}},
        {"changed, discarded", true, true, ESaveAnswer::Discard, true, true, {"ask save"}},
        {"changed, cancelled", true, true, ESaveAnswer::Cancel, true, false, {"ask save"}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        m_form.MarkSaved();
        // In a changed row the entry is stored at 09:31, the week is marked saved with 09:30 in
        // the controls, and the controls then go to 09:45, so the form differs from both. In an
        // unchanged row all three are 09:30.
        m_view.m_controls.nMinute = row.bChanged ? 31 : 30;
        ASSERT_TRUE(m_form.Store());
        m_view.m_controls.nMinute = 30;
        m_form.MarkSaved();
        m_view.m_controls.nMinute = row.bChanged ? 45 : 30;
        m_view.m_bValid = row.bValid;
        m_view.m_answer = row.answer;
        m_view.m_bSaves = row.bSaves;
        m_view.m_log.clear();
        EXPECT_EQ(m_form.ConfirmQuit(), row.bQuits);
        EXPECT_EQ(m_view.m_log, row.log);
        // The round after the out-of-range row begins with a Store that must succeed.
        m_view.m_bValid = true;
    }
}

// A key that would end the window: asked first while armed; the run ends
// with the window.
TEST_F(WeekFormTest, AKeyThatWouldEndTheWindowEndsTheRunWithIt)
{
    // With the week marked as saved, the closing keys below bring no question about saving into
    // the log.
    m_form.MarkSaved();
    // The result tells whether the key was used up: Enter on an idle run is passed on, Escape
    // closes the window.
    EXPECT_FALSE(m_form.PressKey(m_run, EWindowKey::Enter, false, false));
    EXPECT_TRUE(m_form.PressKey(m_run, EWindowKey::Escape, false, false));
    EXPECT_EQ(m_view.m_log, (std::vector<std::string>{"close cancel"}));

    PressRun();
    m_view.m_log.clear();
    // The key counts as used even though the answer is no, and both window and run stay as they
    // were.
    EXPECT_TRUE(m_form.PressKey(m_run, EWindowKey::Escape, false, false));
    EXPECT_EQ(m_view.m_log, (std::vector<std::string>{"ask quit"}));
    EXPECT_EQ(m_run.State(), CAlarmRun::EState::Armed);

    m_view.m_bQuitArmed = true;
    m_view.m_log.clear();
    EXPECT_TRUE(m_form.PressKey(m_run, EWindowKey::Enter, false, false));
    EXPECT_EQ(m_view.m_log, (std::vector<std::string>{"ask quit", "close ok"}));
    EXPECT_EQ(m_run.State(), CAlarmRun::EState::Idle);
}

// Every key the window's rules tell apart, in each state of the run.
TEST(WindowKeysTest, KeysThatWouldEndOrHideTheWindow)
{
    using K = EWindowKey;
    using A = EKeyAction;
    struct Row {
        const char* pszState;
        std::function<void(AlarmRunRig&)> reach;
        K key;
        bool bOnButton;
        bool bRunOrTest;
        A action;
    };
    const auto idle = [](AlarmRunRig&) {};
    const auto armed = [](AlarmRunRig& t) { t.PressRun(); };
    const auto ringing = [](AlarmRunRig& t) {
        t.PressRun();
        t.Due();
    };
    const auto testing = [](AlarmRunRig& t) { t.PressTest(); };
    // While armed, Enter asks about quitting unless the focus is on a button, where it passes.
    // While an alarm rings or a test beeps, Escape is swallowed, and a mnemonic passes only with
    // bRunOrTest set. For a ringing alarm, Enter is swallowed even on a button.
    const Row kRows[] = {
        {"idle", idle, K::Escape, false, false, A::ConfirmQuit},
        {"idle", idle, K::Enter, false, false, A::Pass},
        {"idle", idle, K::Mnemonic, false, false, A::Pass},
        {"armed", armed, K::Escape, true, false, A::AskQuitWhileArmed},
        {"armed", armed, K::Enter, false, false, A::AskQuitWhileArmed},
        {"armed", armed, K::Enter, true, false, A::Pass},
        {"armed", armed, K::Other, false, false, A::Pass},
        {"ringing", ringing, K::Escape, false, false, A::Swallow},
        {"ringing", ringing, K::Enter, true, false, A::Swallow},
        {"ringing", ringing, K::Mnemonic, true, false, A::Swallow},
        {"ringing", ringing, K::Mnemonic, true, true, A::Pass},
        {"ringing", ringing, K::Other, false, false, A::Pass},
        {"a test beeping", testing, K::Escape, false, false, A::Swallow},
        {"a test beeping", testing, K::Mnemonic, true, true, A::Pass},
    };
    for (const Row& row : kRows) {
        // A new rig for each row, so the state one row reached does not carry over into the next.
        AlarmRunRig t;
        row.reach(t);
        SCOPED_TRACE(std::string(row.pszState) + " key " + std::to_string(static_cast<int>(row.key)));
        EXPECT_EQ(WindowKeyAction(t.m_run, row.key, row.bOnButton, row.bRunOrTest), row.action);
    }
}

} // namespace

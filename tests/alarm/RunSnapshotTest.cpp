#include "AlarmRunRig.h"

#include "alarm/RunSnapshot.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the window shows in each state the user can reach: the groups, the
// commands, the status and the tray. Both faces apply this one value.
TEST(RunSnapshotTest, EachStateShowsItsGroupsCommandsAndWords)
{
    using W = ERunWord;
    const ScopedTimeZone tz("Europe/Berlin"); // the rig's zone
    const CTime wednesday(2026, 12, 16, 7, 16, 0);
    const CTime snoozeEnd(2026, 12, 16, 7, 26, 0);
    struct Row {
        const char* pszState;
        std::function<void(AlarmRunRig&)> reach;
        bool bEditing; // time, beep, CD, day options, local, file commands
        bool bCdRefresh;
        CRunCommand run;
        CRunCommand test;
        CRunText status;
        CRunText tip;
        bool bAlarmCommands;
    };
    const CRunCommand kRun{W::Run, W::RunTip, true};
    const CRunCommand kStop{W::Stop, W::StopTip, true};
    const CRunCommand kTest{W::Test, W::None, true};
    const CRunText kNoAlarm{W::TipNoAlarm};
    // clang-format off
    const Row kRows[] = {
        {"idle", [](AlarmRunRig&) {}, true, true, kRun, kTest, {}, kNoAlarm, false},
        {"armed", [](AlarmRunRig& t) { t.PressRun(); }, false, false, kStop, {W::Test, W::None, false}, {},
         {W::TipAlarm, EMomentForm::DayAndTime, wednesday}, false},
        {"an alarm ringing",
         [](AlarmRunRig& t) {
             t.PressRun();
             t.Due();
         },
         false, false, kStop, {W::Snooze, W::None, true}, {}, {W::TipRinging}, true},
        {"snoozed",
         [](AlarmRunRig& t) {
             t.PressRun();
             t.Due();
             t.m_run.Snooze();
         },
         false, false, kStop, {W::Test, W::None, false}, {W::SnoozedUntil, EMomentForm::Time, snoozeEnd},
         {W::TipSnoozed, EMomentForm::Time, snoozeEnd}, false},
        {"an alarm stopping",
         [](AlarmRunRig& t) {
             t.PressRun();
             t.Due();
             t.PressRun();
         },
         true, true, kRun, kTest, {}, kNoAlarm, false},
        {"a test ringing", [](AlarmRunRig& t) { t.PressTest(); }, false, true, {W::Run, W::RunTip, false},
         {W::Stop, W::None, true}, {}, kNoAlarm, false},
        {"a file alarm just opened",
         [](AlarmRunRig& t) {
             t.SetKind(MEDIA_LOCAL);
             t.PressRun();
             t.Due();
         },
         true, true, kRun, kTest, {}, kNoAlarm, true},
    };
    // clang-format on
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszState);
        AlarmRunRig t;
        row.reach(t);
        const CRunSnapshot shot = PresentRun(t.m_run);
        for (bool bGroup : {shot.bTime, shot.bBeep, shot.bCd, shot.bDayOptions, shot.bLocal, shot.bFileCommands})
            EXPECT_EQ(bGroup, row.bEditing);
        EXPECT_EQ(shot.bCdRefresh, row.bCdRefresh);
        EXPECT_EQ(shot.run, row.run);
        EXPECT_EQ(shot.test, row.test);
        EXPECT_EQ(shot.status, row.status);
        EXPECT_EQ(shot.trayTip, row.tip);
        EXPECT_EQ(shot.bAlarmCommands, row.bAlarmCommands);
        // What the view was last shown is the run as it stands, unless the
        // run has not changed since the window started.
        if (row.pszState != std::string("idle")) {
            EXPECT_EQ(t.m_view.m_shot, shot);
        }
        t.m_run.End();
    }
}

} // namespace

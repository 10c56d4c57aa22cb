#include "AlarmRunRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using EState = CAlarmRun::EState;
using Locks = std::set<std::string>;

const Locks kArmedLocks = {"time", "beep", "cd", "cd refresh", "day options", "local", "commands", "test"};
// While an armed alarm rings, Test is Snooze.
const Locks kRingingLocks = {"time", "beep", "cd", "cd refresh", "day options", "local", "commands"};
// What stays locked after a run: the CD controls wait for a disc.
const Locks kAfterRunLocks = {"cd"};
// Nothing but Stop while a test beeps.
const Locks kTestLocks = {"time", "beep", "cd", "day options", "local", "commands", "run"};

class AlarmRunTest : public ::testing::Test, public AlarmRunRig {};

// Every row of the run-and-ring table: from a state, one event, to a state,
// with the locks and captions it leaves, what it says and the tones it makes.
TEST(AlarmRunTable, EveryStateAndEvent)
{
    struct Row {
        const char* pszName;
        std::function<void(AlarmRunRig&)> setUp; // reaches the state the row starts from
        std::function<void(AlarmRunRig&)> event;
        EState to;
        Locks locked;
        const char* pszRun;
        const char* pszTest;
        std::vector<std::string> log;
        std::size_t nTones; // tones made by the event itself
    };
    const auto run = [](AlarmRunRig& t) { t.PressRun(); };
    // Armed, the countdown shown up to the last second before the moment.
    const auto lastSecond = [](AlarmRunRig& t) {
        t.PressRun();
        t.m_time.AdvanceTo(CTime(2026, 12, 16, 7, 15, 59));
    };
    const auto ringing = [](AlarmRunRig& t) {
        t.PressRun();
        t.Due();
    };
    const auto due = [](AlarmRunRig& t) { t.Due(); };
    const auto test = [](AlarmRunRig& t) { t.PressTest(); };
    const auto then = [](std::function<void(AlarmRunRig&)> first, std::function<void(AlarmRunRig&)> second) {
        return [first, second](AlarmRunRig& t) {
            first(t);
            second(t);
        };
    };
    const auto kind = [](int nKind, std::function<void(AlarmRunRig&)> next) {
        return [nKind, next](AlarmRunRig& t) {
            t.SetKind(nKind);
            next(t);
        };
    };
    // The tone in flight ends.
    const auto toneEnds = [](AlarmRunRig& t) { t.m_time.Advance(50); };
    const auto none = [](AlarmRunRig&) {};
    const auto at = [](int nSecond) {
        return [nSecond](AlarmRunRig& t) { t.m_time.AdvanceTo(CTime(2026, 12, 16, 7, 15, nSecond)); };
    };
    // clang-format off
    const Row kRows[] = {
        {"idle, Run, nothing due", [](AlarmRunRig& t) { t.m_week[3].m_nSkip = 1; }, run, EState::Idle, {}, "Run",
         "Test", {"no alarms set"}, 0},
        {"idle, Run, an entry due", none, run, EState::Armed, kArmedLocks, "Stop", "Test", {"armed"}, 0},
        {"idle, Run, no timer", [](AlarmRunRig& t) { t.m_time.m_bWorks = false; }, run, EState::Armed, kArmedLocks,
         "Stop", "Test", {"fatal timer"}, 0},
        {"armed, Stop", run, run, EState::Idle, kAfterRunLocks, "Run", "Test", {"clear percent"}, 0},
        {"armed, Stop with a disc",
         [](AlarmRunRig& t) {
             t.m_view.m_nTracks = 9;
             t.PressRun();
         },
         run, EState::Idle, {}, "Run", "Test", {"clear percent"}, 0},
        {"armed, the display ticks", run, at(51), EState::Armed, kArmedLocks, "Stop", "Test",
         {"show 17s 5%", "show 16s 11%", "show 15s 16%", "show 14s 22%", "show 13s 27%", "show 12s 33%",
          "show 11s 38%", "show 10s 44%", "show 9s 50%"},
         0},
        {"armed, due, beep", lastSecond, due, EState::Ringing, kRingingLocks, "Stop", "Snooze",
         {"ringing alarm", "show 0s 100%"}, 1},
        {"armed, due, file", kind(MEDIA_LOCAL, lastSecond), due, EState::Idle, kAfterRunLocks, "Run", "Test",
         {"open alarm wednesday.ogg", "opened x.ogg", "show 0s 100%"}, 0},
        {"armed, due, CD", kind(MEDIA_CD, lastSecond), due, EState::Idle, kAfterRunLocks, "Run", "Test",
         {"open alarm wednesday.ogg", "opened x.ogg", "show 0s 100%"}, 0},
        {"armed, due, unknown kind falls back to a beep", kind(7, lastSecond), due, EState::Ringing, kRingingLocks,
         "Stop", "Snooze", {"ringing alarm", "show 0s 100%"}, 1},
        {"ringing, Stop", ringing, run, EState::Stopping, kAfterRunLocks, "Run", "Test", {"clear percent"}, 0},
        {"ringing, Stop from the notification", ringing, [](AlarmRunRig& t) { t.m_run.StopAlarm(); },
         EState::Stopping, kAfterRunLocks, "Run", "Test", {"clear percent"}, 0},
        {"stopping, the tone in flight ends", then(ringing, run), toneEnds, EState::Idle, kAfterRunLocks, "Run",
         "Test", {"ended"}, 0},
        {"ringing, Snooze", ringing, [](AlarmRunRig& t) { t.m_run.Snooze(); }, EState::Armed, kArmedLocks, "Stop",
         "Test", {"ended"}, 0},
        {"ringing, End", ringing, [](AlarmRunRig& t) { t.m_run.End(); }, EState::Idle, kAfterRunLocks, "Run", "Test",
         {"ended"}, 0},
        {"armed, End", run, [](AlarmRunRig& t) { t.m_run.End(); }, EState::Idle, kAfterRunLocks, "Run", "Test", {},
         0},
        {"idle, Test, beep", none, test, EState::Ringing, kTestLocks, "Run", "Stop", {"ringing test"}, 1},
        // The second press stops: no tone of its own.
        {"testing, Test, beep", test, test, EState::Stopping, kAfterRunLocks, "Run", "Test", {}, 0},
        {"a test stopping, Test again", then(test, test), test, EState::Ringing, kTestLocks, "Run", "Stop",
         {"ringing test"}, 1},
        // A later start's --run during a beep test ends the test first.
        {"testing, Run", test, run, EState::Stopping, kAfterRunLocks, "Run", "Test", {"clear percent"}, 0},
        {"a test stopping, Run, its sound ends", then(test, test), then(run, toneEnds), EState::Armed, kArmedLocks,
         "Stop", "Test", {"ended", "armed"}, 0},
        {"idle, Test, file", kind(MEDIA_LOCAL, none), test, EState::Idle, {}, "Run", "Test", {"open test form.ogg"},
         0},
        {"testing, Test, file", kind(MEDIA_LOCAL, test), test, EState::Idle, {}, "Run", "Test",
         {"open test form.ogg"}, 0},
        {"idle after a file alarm, its file cannot be opened", kind(MEDIA_LOCAL, ringing),
         [](AlarmRunRig& t) { t.m_run.OnOpenVerdict("gone", true); }, EState::Ringing, kRingingLocks, "Stop",
         "Snooze", {"ringing alarm"}, 1},
        {"testing a file that cannot be opened", kind(MEDIA_LOCAL, test),
         [](AlarmRunRig& t) { t.m_run.OnOpenVerdict("gone", false); }, EState::Idle, {}, "Run", "Test",
         {"open failure: failed x.ogg gone 0"}, 0},
        {"armed in the tray, the clock set forward",
         [](AlarmRunRig& t) {
             t.PressRun();
             t.m_run.SetDisplayShown(false);
         },
         [](AlarmRunRig& t) { t.m_time.SetWallClock(CTime(2026, 12, 16, 7, 15, 51)); }, EState::Armed, kArmedLocks,
         "Stop", "Test", {}, 0},
        {"armed, the clock set forward", run,
         [](AlarmRunRig& t) { t.m_time.SetWallClock(CTime(2026, 12, 16, 7, 15, 51)); }, EState::Armed, kArmedLocks,
         "Stop", "Test", {"show 9s 50%"}, 0},
        {"armed in the tray, the clock set past the moment",
         [](AlarmRunRig& t) {
             t.PressRun();
             t.m_run.SetDisplayShown(false);
         },
         [](AlarmRunRig& t) { t.m_time.SetWallClock(CTime(2026, 12, 16, 7, 20, 0)); }, EState::Ringing, kRingingLocks,
         "Stop", "Snooze", {"ringing alarm", "show 0s 100%"}, 1},
    };
    // clang-format on
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        AlarmRunRig t;
        row.setUp(t);
        t.m_view.m_log.clear();
        t.m_tone.m_tones.clear();
        t.m_tone.m_nNextToneMs = 600000; // no tone but the event's own
        row.event(t);
        EXPECT_EQ(t.m_run.State(), row.to);
        EXPECT_EQ(t.m_view.m_locked, row.locked);
        EXPECT_EQ(t.m_view.m_strRun, row.pszRun);
        EXPECT_EQ(t.m_view.m_strTest, row.pszTest);
        EXPECT_EQ(t.m_view.m_log, row.log);
        EXPECT_EQ(t.m_tone.m_tones.size(), row.nTones);
        t.m_run.End();
    }
}

// Every state the user can reach, met with every event the outside can
// send: the machine moves only along a row of its own table, and an event
// the table has no row for changes nothing, says nothing and is logged.
TEST(AlarmRunTable, NothingHappensOutsideTheTable)
{
    using EEvent = CAlarmRun::EEvent;
    const struct {
        const char* pszName;
        std::function<void(AlarmRunRig&)> reach;
    } kStates[] = {
        {"idle", [](AlarmRunRig&) {}},
        {"armed", [](AlarmRunRig& t) { t.PressRun(); }},
        {"an alarm ringing",
         [](AlarmRunRig& t) {
             t.PressRun();
             t.Due();
         }},
        {"a test ringing", [](AlarmRunRig& t) { t.PressTest(); }},
        {"an alarm stopping",
         [](AlarmRunRig& t) {
             t.PressRun();
             t.Due();
             t.PressRun();
         }},
        {"a test stopping",
         [](AlarmRunRig& t) {
             t.PressTest();
             t.PressTest();
         }},
    };
    const struct {
        EEvent event;
        std::function<void(AlarmRunRig&)> send;
    } kEvents[] = {
        {EEvent::Run, [](AlarmRunRig& t) { t.PressRun(); }},
        {EEvent::Test, [](AlarmRunRig& t) { t.PressTest(); }},
        {EEvent::Moment, [](AlarmRunRig& t) { t.m_time.FireAlarmTimer(); }},
        {EEvent::Snooze, [](AlarmRunRig& t) { t.m_run.Snooze(); }},
        {EEvent::StopAlarm, [](AlarmRunRig& t) { t.m_run.StopAlarm(); }},
        {EEvent::ToneDone, [](AlarmRunRig& t) { t.m_time.Advance(CToneOutput::kToneMs); }},
        {EEvent::Verdict, [](AlarmRunRig& t) { t.m_run.OnOpenVerdict("gone", true); }},
        {EEvent::End, [](AlarmRunRig& t) { t.m_run.End(); }},
    };
    for (const auto& state : kStates)
        for (const auto& event : kEvents) {
            AlarmRunRig t;
            state.reach(t);
            const EState from = t.m_run.State();
            SCOPED_TRACE(std::string(state.pszName) + ", event " + std::to_string(static_cast<int>(event.event)));
            t.m_view.m_log.clear();
            t.m_tone.m_tones.clear();
            ::testing::internal::CaptureStderr();
            event.send(t);
            const std::string strLogged = ::testing::internal::GetCapturedStderr();
            const EState to = t.m_run.State();
            if (to != from) {
                EXPECT_TRUE(CAlarmRun::Allows(from, event.event, to));
            }
            if (!CAlarmRun::Allows(from, event.event) && event.event != EEvent::ToneDone
                && event.event != EEvent::Moment) {
                EXPECT_EQ(to, from);
                EXPECT_EQ(t.m_view.m_log, std::vector<std::string>{});
                EXPECT_EQ(t.m_tone.m_tones.size(), 0u);
                EXPECT_NE(strLogged.find("refused"), std::string::npos) << strLogged;
            }
            t.m_run.End();
        }
    // Every row of the table is one the machine can take.
    for (const CAlarmRun::CTransition& row : CAlarmRun::Transitions())
        EXPECT_TRUE(CAlarmRun::Allows(row.from, row.event, row.to));
}

// A beep test stopped, and Run pressed before its last tone has ended (or a
// later start's --run during a test): the test falls silent, the alarm
// arms once the sound has ended, and at its moment rings as an alarm, with
// Snooze and its notification.
TEST_F(AlarmRunTest, RunDuringAStoppingTestArmsOnceTheSoundHasEnded)
{
    const struct {
        const char* pszWay;
        std::function<void(AlarmRunRig&)> stop;
    } kWays[] = {
        {"Test pressed again, then Run",
         [](AlarmRunRig& t) {
             t.PressTest();
             t.PressRun();
         }},
        {"a later start's --run", [](AlarmRunRig& t) { t.PressRun(); }},
    };
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.pszWay);
        AlarmRunRig t;
        t.PressTest();
        t.m_time.Advance(120);
        way.stop(t);
        EXPECT_EQ(t.m_run.State(), EState::Stopping);
        EXPECT_FALSE(t.m_time.IsArmed());
        const std::size_t nTones = t.m_tone.m_tones.size();
        t.m_time.Advance(1000);
        EXPECT_EQ(t.m_tone.m_tones.size(), nTones); // silent at once
        EXPECT_EQ(t.m_run.State(), EState::Armed);
        EXPECT_EQ(t.m_view.m_strRun, "Stop");
        EXPECT_EQ(t.m_view.m_locked, kArmedLocks);
        t.m_view.m_log.clear();
        t.Due();
        EXPECT_EQ(t.m_run.State(), EState::Ringing);
        EXPECT_TRUE(t.m_run.CanSnooze());
        EXPECT_EQ(t.m_view.m_strTest, "Snooze");
        EXPECT_EQ(t.m_view.m_locked.count("test"), 0u);
        EXPECT_EQ(t.m_view.Count("ringing alarm"), 1u);
        t.m_run.End();
    }
}

// What rings is the armed entry's own sound, taken from the week when it
// was armed, whatever the form shows or the week holds by then.
TEST_F(AlarmRunTest, TheArmedEntrysOwnSoundRings)
{
    SetKind(MEDIA_LOCAL);
    PressRun();
    m_week[3].m_nMediaKind = MEDIA_BEEP;
    m_week[3].m_strMediaFile = "changed.ogg";
    m_nKind = MEDIA_CD;
    Due();
    EXPECT_EQ(m_view.Count("open alarm wednesday.ogg"), 1u);
    EXPECT_TRUE(m_tone.m_tones.empty());
}

TEST_F(AlarmRunTest, RingingIsEventsThatEndAtTheNextStepAfterStop)
{
    PressRun();
    EXPECT_EQ(m_time.m_armed, CTime(2026, 12, 16, 7, 16, 0));
    Due();
    EXPECT_FALSE(m_time.IsArmed());
    m_time.Advance(1000);
    // One tone every 50 ms from the moment on, each at the form's frequency.
    EXPECT_EQ(m_tone.m_tones.size(), 21u);
    EXPECT_EQ(m_tone.m_tones.front(), 440);
    PressRun(); // Stop
    const std::size_t nTones = m_tone.m_tones.size();
    m_time.Advance(1000);
    EXPECT_EQ(m_run.State(), EState::Idle);
    EXPECT_EQ(m_tone.m_tones.size(), nTones);
    EXPECT_EQ(m_view.m_strRun, "Run");
    EXPECT_EQ(m_view.m_strTest, "Test");
    EXPECT_GE(m_tone.m_nReleased, 1);
    EXPECT_EQ(m_time.ActiveTimers(), 0);
}

TEST_F(AlarmRunTest, ADeviceThatFailsIsRetriedAndSaidOnceStopped)
{
    m_tone.m_bWorks = false;
    m_tone.m_bAnswering = false;
    PressRun();
    Due();
    m_time.Advance(1000);
    // It goes on trying, every 50 ms, and says so once.
    EXPECT_EQ(m_tone.m_tones.size(), 21u);
    EXPECT_EQ(m_view.Count("not answering"), 1u);
    EXPECT_EQ(m_view.Count("beep failed"), 0u);
    PressRun(); // Stop
    m_time.Advance(100);
    EXPECT_EQ(m_view.Count("beep failed"), 1u);
}

TEST_F(AlarmRunTest, TheDeviceIsReadiedTwoSecondsBeforeTheMomentAndFreedAfter)
{
    PressRun();
    m_time.AdvanceTo(CTime(2026, 12, 16, 7, 15, 57));
    m_time.Advance(999);
    EXPECT_EQ(m_tone.m_nPrepared, 0);
    m_time.Advance(1);
    EXPECT_EQ(m_tone.m_nPrepared, 1);
    Due();
    PressRun(); // Stop
    m_time.Advance(100);
    EXPECT_GE(m_tone.m_nReleased, 1);
}

// A one-shot timer waits at most 2^31 - 1 ms, some 24.8 days: a clock set
// back further still readies the device no sooner.
TEST_F(AlarmRunTest, AClockSetFarBackReadiesTheDeviceTwoSecondsBeforeTheMomentStill)
{
    PressRun();
    m_run.SetDisplayShown(false); // no tick every second for 45 days
    m_time.SetWallClock(CTime(2026, 11, 1, 7, 15, 42));
    m_time.AdvanceTo(CTime(2026, 12, 16, 7, 15, 57));
    m_time.Advance(999);
    EXPECT_EQ(m_tone.m_nPrepared, 0);
    m_time.Advance(1);
    EXPECT_EQ(m_tone.m_nPrepared, 1);
}

// Keep armed and Snooze across the machine's steps: the week goes on ringing.
TEST_F(AlarmRunTest, KeepArmedArmsTheNextEntryOnceAnAlarmHasRungAndEnded)
{
    m_week[4].m_nSkip = 0; // Thursday 07:15:42 is next after Wednesday
    const CTime thursday = m_week[4].m_time;
    const struct {
        const char* pszWay;
        int nKind;
        std::function<void(AlarmRunRig&)> end; // after the moment has come
        bool bRearmed;
    } kRows[] = {
        {"Stop while it rings", MEDIA_BEEP, [](AlarmRunRig& t) { t.PressRun(); }, true},
        {"a file opened", MEDIA_LOCAL, [](AlarmRunRig& t) { t.m_run.OnOpenVerdict({}, true); }, true},
        {"its fallback beep stopped", MEDIA_LOCAL,
         [](AlarmRunRig& t) {
             t.m_run.OnOpenVerdict("gone", true);
             t.PressRun();
         },
         true},
        {"Exit while it rings", MEDIA_BEEP, [](AlarmRunRig& t) { t.m_run.End(); }, false},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.pszWay);
        AlarmRunRig t;
        t.GoOffWithKeepArmed(row.nKind);
        row.end(t);
        t.m_time.Advance(100);
        EXPECT_EQ(t.m_run.IsArmed(), row.bRearmed);
        if (row.bRearmed) {
            EXPECT_EQ(t.m_run.State(), EState::Armed);
            EXPECT_EQ(t.m_run.AlarmDay(), 4);
            EXPECT_EQ(t.m_time.m_armed, thursday);
            EXPECT_EQ(t.m_view.m_locked, kArmedLocks);
            // Wednesday's entry has moved on a week, so the week rings on.
            EXPECT_EQ(t.m_week[3].m_time, CTime(2026, 12, 23, 7, 16, 0));
        }
        t.m_run.End();
    }
    // Stop before the moment disarms, Keep armed or not.
    m_run.SetKeepArmed(true);
    PressRun();
    PressRun();
    EXPECT_EQ(m_run.State(), EState::Idle);
}

TEST_F(AlarmRunTest, SnoozeSilencesAndArmsAgainThenKeepArmedGoesOn)
{
    EXPECT_EQ(m_run.Status(), CAlarmRun::EStatus::NoAlarm);
    GoOffWithKeepArmed(MEDIA_BEEP);
    ASSERT_TRUE(m_run.CanSnooze());
    EXPECT_EQ(m_run.Status(), CAlarmRun::EStatus::Ringing);
    EXPECT_EQ(m_view.m_strTest, "Snooze");
    EXPECT_EQ(m_view.m_locked.count("test"), 0u);
    m_run.Snooze();
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_TRUE(m_run.IsSnoozed());
    EXPECT_EQ(m_run.Status(), CAlarmRun::EStatus::Snoozed);
    EXPECT_EQ(m_time.m_armed, CTime(2026, 12, 16, 7, 26, 0));
    EXPECT_EQ(m_view.m_strTest, "Test");
    EXPECT_EQ(m_view.m_locked.count("test"), 1u);
    const std::size_t nTones = m_tone.m_tones.size();
    m_view.m_log.clear();
    m_time.AdvanceTo(CTime(2026, 12, 16, 7, 21, 0));
    EXPECT_EQ(m_tone.m_tones.size(), nTones);
    EXPECT_EQ(m_view.m_log.back(), "show 300s 50%");
    // Rings again at its end; Stop then arms Thursday's entry.
    m_time.AdvanceTo(CTime(2026, 12, 16, 7, 26, 0));
    EXPECT_EQ(m_run.State(), EState::Ringing);
    EXPECT_FALSE(m_run.IsSnoozed());
    PressRun();
    m_time.Advance(100);
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_run.Status(), CAlarmRun::EStatus::Armed);
    EXPECT_EQ(m_run.AlarmDay(), 4);
    // A test cannot be snoozed.
    m_run.End();
    PressTest();
    EXPECT_FALSE(m_run.CanSnooze());
    EXPECT_EQ(m_run.Status(), CAlarmRun::EStatus::NoAlarm);
    EXPECT_EQ(m_view.m_strTest, "Stop");
}

// A file alarm goes off, is announced and can be snoozed; with Keep armed
// the next entry is armed only once the player has started, and Stop just
// after it asks before disarming that next entry.
TEST_F(AlarmRunTest, AFileAlarmIsAnnouncedSnoozedAndItsStopAsksBeforeDisarmingTheNext)
{
    GoOffWithKeepArmed(MEDIA_LOCAL);
    EXPECT_EQ(m_view.Count("opened x.ogg"), 1u);
    EXPECT_TRUE(m_run.CanSnooze());
    EXPECT_EQ(m_run.State(), EState::Idle); // nothing armed before the verdict
    m_run.OnOpenVerdict({}, true);
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_run.AlarmDay(), 4);
    EXPECT_EQ(m_run.RangMoment(), CTime(2026, 12, 16, 7, 16, 0));

    // Stop meant for the music: the notification goes, the question names
    // the next alarm, and No keeps it.
    m_view.m_log.clear();
    PressRun();
    EXPECT_EQ(m_view.m_log, (std::vector<std::string>{"ended", "ask disarm Thursday 07:15"}));
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_FALSE(m_run.CanSnooze());
    // Once that is over, Stop disarms at once, as always.
    PressRun();
    EXPECT_EQ(m_run.State(), EState::Idle);

    // Ten minutes after a file alarm, Stop no longer asks.
    AlarmRunRig t;
    t.GoOffWithKeepArmed(MEDIA_LOCAL);
    t.m_run.OnOpenVerdict({}, true);
    t.m_time.Advance(CAlarmRun::kSnoozeSeconds * 1000 - 1);
    EXPECT_TRUE(t.m_run.CanSnooze());
    t.m_time.Advance(1);
    EXPECT_FALSE(t.m_run.CanSnooze());
    EXPECT_EQ(t.m_view.m_log.back(), "ended");
    t.PressRun();
    EXPECT_EQ(t.m_run.State(), EState::Idle);
    EXPECT_EQ(t.m_view.Count("ask disarm Thursday 07:15"), 0u);
}

TEST_F(AlarmRunTest, AFileAlarmSnoozedOpensAgainAndStopFromTheNotificationKeepsTheNext)
{
    GoOffWithKeepArmed(MEDIA_LOCAL);
    m_run.OnOpenVerdict({}, true);
    m_run.Snooze();
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_time.m_armed, CTime(2026, 12, 16, 7, 26, 0));
    m_view.m_log.clear();
    m_time.AdvanceTo(CTime(2026, 12, 16, 7, 26, 0));
    EXPECT_EQ(m_view.Count("open alarm wednesday.ogg"), 1u);
    m_run.OnOpenVerdict({}, true);
    // Stop from the notification ends the alarm, not the week.
    m_run.StopAlarm();
    EXPECT_FALSE(m_run.CanSnooze());
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_run.AlarmDay(), 4);
}

// A failed or silent opening rings this alarm's beep, named by its own
// moment, and a verdict that comes too late changes nothing.
TEST_F(AlarmRunTest, AnOpeningThatNeverAnswersRingsTheAlarmItselfAfterFiveSeconds)
{
    GoOffWithKeepArmed(MEDIA_LOCAL);
    m_time.Advance(COpener::kVerdictMs - 1);
    EXPECT_EQ(m_run.State(), EState::Idle);
    m_time.Advance(1);
    EXPECT_EQ(m_run.State(), EState::Ringing);
    EXPECT_EQ(m_run.RangMoment(), CTime(2026, 12, 16, 7, 16, 0));
    EXPECT_EQ(m_view.Count("ringing alarm"), 1u);
    m_run.OnOpenVerdict({}, true); // late: the beep goes on
    EXPECT_EQ(m_run.State(), EState::Ringing);
    EXPECT_EQ(m_view.Count("open failure: no answer x.ogg  5"), 0u); // not while it rings
    PressRun();                                                      // Stop
    m_time.Advance(100);
    EXPECT_EQ(m_view.Count("open failure: no answer x.ogg  5"), 1u);
    // The ringing over, Keep armed arms Thursday.
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_run.AlarmDay(), 4);
}

TEST_F(AlarmRunTest, AnEntryWithNoSoundChosenRingsAndSaysSo)
{
    SetKind(7);
    PressRun();
    Due();
    EXPECT_EQ(m_run.State(), EState::Ringing);
    PressRun();
    m_time.Advance(100);
    EXPECT_EQ(m_view.Count("open failure: no sound chosen   7"), 1u);
}

} // namespace

namespace {

// An alarm nobody answers rings for the ring duration, snoozes by itself,
// and the third time it goes unanswered it stops and is missed; Keep armed
// then goes on with the next entry.
TEST_F(AlarmRunTest, AnUnansweredAlarmSnoozesByItselfThenIsMissed)
{
    m_week[4].m_nSkip = 0; // Thursday next
    m_run.SetKeepArmed(true);
    m_run.SetRingSeconds(60);
    m_run.SetSnoozeSeconds(300);
    PressRun();
    Due();
    m_time.Advance(60 * 1000 - 1);
    EXPECT_EQ(m_run.State(), EState::Ringing);
    m_time.Advance(1); // the first ring unanswered
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_TRUE(m_run.IsSnoozed());
    EXPECT_EQ(m_time.m_armed, CTime(2026, 12, 16, 7, 22, 0));
    m_time.AdvanceTo(CTime(2026, 12, 16, 7, 22, 0));
    EXPECT_EQ(m_run.State(), EState::Ringing);
    m_time.Advance(60 * 1000 + 300 * 1000); // the second, and its snooze
    EXPECT_EQ(m_run.State(), EState::Ringing);
    m_time.Advance(60 * 1000); // the third
    EXPECT_EQ(m_run.MissedMoment(), CTime(2026, 12, 16, 7, 16, 0));
    const std::size_t nTones = m_tone.m_tones.size();
    m_time.Advance(100);
    EXPECT_EQ(m_tone.m_tones.size(), nTones); // silent at once
    // Said once the ringing has ended, which would take a word said sooner.
    EXPECT_EQ(m_view.Count("missed Wednesday 07:16"), 1u);
    EXPECT_EQ(m_view.m_log.back(), "armed");
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_run.AlarmDay(), 4);
    EXPECT_FALSE(m_run.IsSnoozed());
    // Answered once, the count starts again.
    AlarmRunRig t;
    t.m_run.SetRingSeconds(60);
    t.PressRun();
    t.Due();
    t.m_time.Advance(60 * 1000);
    t.m_time.AdvanceTo(CTime(2026, 12, 16, 7, 27, 0));
    t.m_run.Snooze();
    t.m_time.AdvanceTo(CTime(2026, 12, 16, 7, 37, 0));
    t.m_time.Advance((60 + 600 + 60) * 1000); // two unanswered since
    EXPECT_EQ(t.m_view.Count("missed Wednesday 07:16"), 0u);
    EXPECT_EQ(t.m_run.State(), EState::Armed);
    t.m_time.Advance((600 + 60) * 1000 + 100); // the third
    EXPECT_EQ(t.m_view.Count("missed Wednesday 07:16"), 1u);
    t.m_run.End();
}

// A moment found to have passed, as after a resume or a stopped process:
// late by no more than the ring duration it rings at once and says how
// late; later than that it does not ring, is missed and said so until Run.
TEST_F(AlarmRunTest, AMomentFoundPassedRingsLateOrIsMissed)
{
    const struct {
        const char* pszWay;
        int nRingSeconds;
        CTime found;
        EState to;
        int nLateMinutes;
        bool bMissed;
    } kRows[] = {
        {"4 minutes late", 10 * 60, CTime(2026, 12, 16, 7, 20, 30), EState::Ringing, 4, false},
        {"just within the ring duration", 10 * 60, CTime(2026, 12, 16, 7, 26, 0), EState::Ringing, 10, false},
        {"beyond it", 10 * 60, CTime(2026, 12, 16, 7, 26, 1), EState::Idle, 0, true},
        {"hours late", 10 * 60, CTime(2026, 12, 16, 11, 0, 0), EState::Idle, 0, true},
        // Ringing until stopped, the snooze's length is the limit.
        {"until stopped, 9 minutes late", 0, CTime(2026, 12, 16, 7, 25, 0), EState::Ringing, 9, false},
        {"until stopped, an hour late", 0, CTime(2026, 12, 16, 8, 16, 0), EState::Idle, 0, true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.pszWay);
        AlarmRunRig t;
        t.m_run.SetRingSeconds(row.nRingSeconds);
        t.PressRun();
        t.m_run.SetDisplayShown(false);
        // The process was stopped: the alarm timer fires only when it runs again.
        t.m_time.m_armed.reset();
        t.m_time.SetWallClock(row.found);
        t.m_time.FireAlarmTimer();
        EXPECT_EQ(t.m_run.State(), row.to);
        EXPECT_EQ(t.m_run.LateMinutes(), row.nLateMinutes);
        EXPECT_EQ(t.m_view.Count("missed Wednesday 07:16"), row.bMissed ? 1u : 0u);
        EXPECT_EQ(t.m_tone.m_tones.empty(), row.bMissed);
        EXPECT_EQ(t.m_view.m_shot.trayTip.word, row.bMissed ? ERunWord::TipMissed : ERunWord::TipRinging);
        if (row.bMissed) {
            EXPECT_EQ(t.m_view.m_shot.status.word, ERunWord::MissedAlarm);
            t.m_week[3].SetMoment(CTime(2026, 12, 16, 23, 0, 0));
            t.PressRun(); // seen
            EXPECT_FALSE(t.m_run.MissedMoment().has_value());
            EXPECT_EQ(t.m_view.m_shot.trayTip.word, ERunWord::TipAlarm);
        }
        t.m_run.End();
    }
}

// A file or CD alarm can be snoozed for as long as a snooze lasts.
TEST_F(AlarmRunTest, AFileAlarmsTimeForSnoozeIsTheSnoozesLength)
{
    m_run.SetSnoozeSeconds(300);
    SetKind(MEDIA_LOCAL);
    PressRun();
    Due();
    m_run.OnOpenVerdict({}, true);
    m_time.Advance(300 * 1000 - 1);
    EXPECT_TRUE(m_run.CanSnooze());
    m_time.Advance(1);
    EXPECT_FALSE(m_run.CanSnooze());
}

} // namespace

namespace {

// A gentle start: an alarm rises from a quarter of full level to full over
// its first 30 seconds, and starts so again after a snooze; a test, and an
// alarm without the choice, beep at full level.
TEST_F(AlarmRunTest, AGentleStartRisesOverThirtySeconds)
{
    m_run.SetGentleStart(true);
    PressRun();
    Due();
    const auto levelAfter = [&](int nMs) {
        m_time.Advance(nMs);
        return m_tone.m_levels.back();
    };
    EXPECT_DOUBLE_EQ(m_tone.m_levels.front(), 0.25);
    EXPECT_NEAR(levelAfter(15000), 0.625, 0.01);
    EXPECT_DOUBLE_EQ(levelAfter(15000), 1.0);
    EXPECT_DOUBLE_EQ(levelAfter(60000), 1.0);
    m_run.Snooze(); // at 07:17:30, until 07:27:30
    m_time.AdvanceTo(CTime(2026, 12, 16, 7, 27, 45));
    EXPECT_NEAR(m_tone.m_levels.back(), 0.625, 0.01);
    m_run.End();
    m_tone.m_levels.clear();
    PressTest();
    m_time.Advance(1000);
    PressTest();
    for (double dLevel : m_tone.m_levels)
        EXPECT_DOUBLE_EQ(dLevel, 1.0);

    AlarmRunRig t;
    t.PressRun();
    t.Due();
    t.m_time.Advance(1000);
    for (double dLevel : t.m_tone.m_levels)
        EXPECT_DOUBLE_EQ(dLevel, 1.0);
    t.m_run.End();
}

} // namespace

#include "schedule/ZoneChange.h"

#include <optional>

namespace {

// The system's zone changes while armed (a traveller, a corrected zone):
// the week keeps its local times, and the armed entry rings at its own
// local time in the new zone, or is missed when that has passed; a snooze
// keeps its length.
TEST_F(AlarmRunTest, AZoneChangeArmsTheEntrysLocalTimeInTheNewZone)
{
    const struct {
        const char* pszZone;
        bool bSnoozed;
        EState to;
        bool bMissed;
    } kRows[] = {
        {"America/New_York", false, EState::Armed, false},
        {"Europe/London", false, EState::Armed, false},
        {"Asia/Tokyo", false, EState::Idle, true}, // Wednesday 07:16 there was hours ago
        {"America/New_York", true, EState::Armed, false},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(std::string(row.pszZone) + (row.bSnoozed ? ", snoozed" : ""));
        std::optional<ScopedTimeZone> zone;
        AlarmRunRig t;
        t.PressRun();
        CTime snoozeEnd;
        if (row.bSnoozed) {
            t.Due();
            t.m_run.Snooze();
            snoozeEnd = t.m_run.AlarmMoment();
        }
        t.m_view.m_log.clear();
        const CTime oldMoment = t.m_week[3].m_time;
        std::vector<std::string> before;
        for (const CDayAlarm& day : t.m_week)
            before.push_back(day.m_time.Format("%Y %B %d %H:%M"));
        RebuildWeekInNewZone(t.m_week, [&] { zone.emplace(row.pszZone); });
        t.m_run.OnZoneChanged();
        EXPECT_EQ(t.m_run.State(), row.to);
        EXPECT_EQ(t.m_view.Count("missed Wednesday 07:16"), row.bMissed ? 1u : 0u);
        if (row.to == EState::Armed) {
            const CTime expected = row.bSnoozed ? snoozeEnd : CTime(2026, 12, 16, 7, 16, 0); // in the new zone
            EXPECT_EQ(t.m_run.AlarmMoment(), expected);
            EXPECT_EQ(t.m_time.m_armed, expected);
            EXPECT_EQ(t.m_view.Count("armed"), row.bSnoozed ? 0u : 1u); // the kept copy follows
        }
        // Every entry keeps its local date and time.
        for (std::size_t i = 0; i < t.m_week.size(); ++i)
            EXPECT_EQ(t.m_week[i].m_time.Format("%Y %B %d %H:%M"), before[i]) << i;
        EXPECT_NE(t.m_week[3].m_time, oldMoment); // each zone here is another offset
        t.m_run.End();
    }
}

} // namespace

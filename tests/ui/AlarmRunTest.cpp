#include "Doubles.h"

#include "../schedule/ScopedTimeZone.h"
#include "schedule/Countdown.h"
#include "schedule/Week.h"
#include "ui/AlarmRun.h"
#include "ui/CountdownText.h"
#include "ui/RunView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A window that writes down what the machine asks of it.
class CRecordingView : public CRunView {
public:
    // Holds the calls in the order they came. Tests compare whole logs, so an extra, missing or
    // swapped call fails them. The queries for media kind, tracks, frequency and moment text leave
    // no entry.
    std::vector<std::string> m_log;
    // Tests set this before the moment comes, as it decides between a beep and an opening. A value
    // that is no known kind ends in a beep.
    int m_nKind = MEDIA_BEEP;
    // With 0 tracks the CD controls are locked again after a stop; with 9 they stay unlocked.
    int m_nTracks = 0;

    void LockTimeControls(bool b) override { Lock("time", b); }
    void LockBeepControls(bool b) override { Lock("beep", b); }
    void LockCdControls(bool b) override { Lock("cd", b); }
    void LockCdRefresh(bool b) override { Lock("cd refresh", b); }
    void LockDayOptionControls(bool b) override { Lock("day options", b); }
    void LockLocalControls(bool b) override { Lock("local", b); }
    void LockCommandsForRun(bool b) override { Lock("commands for run", b); }
    void LockCommandsForTest(bool b) override { Lock("commands for test", b); }
    void SetRunCaption(const QString& str) override { m_log.push_back("Run " + str.toStdString()); }
    void SetTestCaption(const QString& str) override { m_log.push_back("Test " + str.toStdString()); }
    // Writes the countdown and its percentage as one entry, for example "show 0 days 00:00:09
    // 50%".
    void ShowCountdown(const CCountdown& tick) override { m_log.push_back("show " + CountdownText(tick).toStdString() + " " + tick.strPercent); }
    void ClearPercent() override { m_log.push_back("clear percent"); }
    int MediaKind() override { return m_nKind; }
    int CountDayDriveTracks() override { return m_nTracks; }
    int BeepFrequency() override { return 440; }
    // Only notes the request and returns the name that later messages and signals carry. No
    // verdict follows by itself: a test gives one through OnOpenVerdict, or gives none to play an
    // opener that stays silent.
    QString OpenMedia(bool bAlarm) override
    {
        m_log.push_back(bAlarm ? "open alarm" : "open test");
        return QStringLiteral("x.ogg");
    }
    bool Ask(const QString& str) override
    {
        m_log.push_back("ask " + str.toStdString());
        return m_bAnswer;
    }
    // The answer that Ask gives; false is No, which keeps the next alarm armed.
    bool m_bAnswer = false;
    QString MomentText(CTime moment) override { return QString::fromStdString(moment.Format("%A %H:%M")); }
    void ShowMessage(const QString& str) override { m_log.push_back("message " + str.toStdString()); }
    void Fatal(const QString& str) override { m_log.push_back("fatal " + str.toStdString()); }

private:
    // All the lock calls pass through here, so that an entry reads "lock cd" or "unlock cd" and
    // the expected lists can be written as plain text.
    void Lock(const char* pszGroup, bool b) { m_log.push_back((b ? "lock " : "unlock ") + std::string(pszGroup)); }
};

using EState = CAlarmRun::EState;

// The machine on stand-ins, on Wednesday 2026-12-16 at 07:15:42 in Berlin.
struct AlarmRunRig {
    // Stands first so that the zone is set before the constructor makes its CTime values, which
    // are built from local time.
    ScopedTimeZone m_tz{"Europe/Berlin"};
    CFakeClock m_clock;
    CFakeAlarmTimer m_timer;
    CFakeToneOutput m_tone;
    CRecordingView m_view;
    CWeek m_week;
    // Declared last because it is given the view, clock, timer and tone: they are built before it
    // and destroyed after it.
    CAlarmRun m_run{m_view, m_clock, m_timer, m_tone};

    AlarmRunRig()
    {
        // Wednesday 07:15:42; only Wednesday's 07:16:00 is due.
        m_clock.m_now = CTime(2026, 12, 16, 7, 15, 42);
        m_week = MakeWeek(m_clock.m_now);
        // Gives every day a moment counted from now, so Thursday's entry falls at 07:15:42 the
        // next day. Tests that need a second alarm only have to clear that day's skip flag.
        SpreadWeekFromNow(m_week, m_clock.m_now);
        for (CDayAlarm& day : m_week)
            day.m_bSkip = 1;
        // Index 0 is Sunday, so 3 is Wednesday and 4 is Thursday.
        m_week[3].m_bSkip = 0;
        m_week[3].m_time = CTime(2026, 12, 16, 7, 16, 0);
    }

    // Brings the moment of Wednesday's alarm. The clock moves before the timer fires, so that the
    // machine finds the moment reached when it looks at the time.
    void Due()
    {
        m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
        m_timer.Fire();
    }
    // Lets the ringing run for a while on the event loop.
    void Spin(int nMs)
    {
        // Measures real time; m_clock stands still meanwhile, so spinning brings on tones and
        // other queued steps but no alarm.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < nMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

// Takes the rig as a base, so tests name its members directly and can pass themselves to a
// function that expects an AlarmRunRig. The table test uses the rig without the fixture, as it
// needs a new one for each row.
class AlarmRunTest : public ::testing::Test, public AlarmRunRig {};

// The order matters, as logs are compared entry by entry.
const std::vector<std::string> kLockForRun = {
    "lock time", "lock beep", "lock cd", "lock cd refresh", "lock day options", "lock commands for run", "lock local"};
// The CD refresh is absent here although the run locks it. What a stop adds after this list
// depends on the number of tracks.
const std::vector<std::string> kUnlockAfterRun = {
    "unlock time", "unlock beep", "unlock cd", "unlock day options", "unlock commands for run", "unlock local"};

// Puts lists of entries one after another, so a row can name the common locks and add only what is
// its own.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every row of the run-and-ring table: from a state, one event, to a state,
// with the locks, captions, messages and sound that the step brings.
TEST(AlarmRunTable, EveryStateAndEvent)
{
    // A row's log and tones cover the event alone; whatever setUp brought about is cleared before
    // the event.
    struct Row {
        const char* pszName;
        std::function<void(AlarmRunRig&)> setUp; // reaches the state the row starts from
        std::function<void(AlarmRunRig&)> event;
        EState to;
        std::vector<std::string> log;
        std::size_t nTones; // tones made by the event itself
    };
    const auto armed = [](AlarmRunRig& t) { t.m_run.Run(t.m_week, t.m_clock.m_now); };
    // Sets no media kind of its own, so with a file kind chosen beforehand it ends idle with an
    // opening under way, not ringing.
    const auto ringing = [armed](AlarmRunRig& t) {
        armed(t);
        t.Due();
    };
    // Does the same as armed, under the name of the button: from idle it arms, from armed or
    // ringing it stops. As a setUp it prepares the state, as an event it is the step under test.
    const auto run = [](AlarmRunRig& t) { t.m_run.Run(t.m_week, t.m_clock.m_now); };
    const auto test = [](AlarmRunRig& t) { t.m_run.Test(); };
    const auto none = [](AlarmRunRig&) {};
    // A stop during ringing leaves the state at Ringing, since the ringing ends in a later step of
    // the event loop, while End leaves it at once. Rows check the state straight after the event,
    // before the loop has run.
    const Row kRows[] = {
        {"idle, Run, nothing due",
         [](AlarmRunRig& t) { t.m_week[3].m_bSkip = 1; }, run, EState::Idle, {"message No Alarms Set"}, 0},
        {"idle, Run, an entry due", none, run, EState::Armed, Join({kLockForRun, {"Run St&op"}}), 0},
        {"idle, Run, no timer",
         [](AlarmRunRig& t) { t.m_timer.m_bWorks = false; }, run, EState::Armed,
         Join({kLockForRun, {"Run St&op", "fatal Can't Initialize Alarm Timer"}}), 0},
        {"armed, Stop", armed, run, EState::Idle,
         Join({{"Run &Run"}, kUnlockAfterRun, {"lock cd", "clear percent"}}), 0},
        {"armed, Stop with a disc", [armed](AlarmRunRig& t) { t.m_view.m_nTracks = 9; armed(t); }, run, EState::Idle,
         Join({{"Run &Run"}, kUnlockAfterRun, {"unlock cd", "clear percent"}}), 0},
        {"armed, tick not due", armed,
         [](AlarmRunRig& t) {
             // The alarm was armed at 07:15:42 for 07:16:00, 18 seconds ahead. At 07:15:51 there
             // are 9 left, so half the wait is over and the view shows 50%.
             t.m_clock.m_now = CTime(2026, 12, 16, 7, 15, 51);
             t.m_run.Tick();
         },
         EState::Armed, {"show 0 days 00:00:09 50%"}, 0},
        {"armed, due, beep", armed, [](AlarmRunRig& t) { t.Due(); }, EState::Ringing,
         {"Run St&op", "show 0 days 00:00:00 100%"}, 1},
        {"armed, tick due, beep", armed,
         [](AlarmRunRig& t) {
             // One second past the moment, with the timer not fired: the tick alone starts the
             // ringing. The countdown shows zero and 100%, not a negative time.
             t.m_clock.m_now = CTime(2026, 12, 16, 7, 16, 1);
             t.m_run.Tick();
         },
         EState::Ringing, {"Run St&op", "show 0 days 00:00:00 100%"}, 1},
        {"armed, due, file", [armed](AlarmRunRig& t) { t.m_view.m_nKind = MEDIA_LOCAL; armed(t); },
         [](AlarmRunRig& t) { t.Due(); }, EState::Idle,
         Join({{"Run &Run"}, kUnlockAfterRun, {"open alarm", "show 0 days 00:00:00 100%"}}), 0},
        {"armed, due, CD", [armed](AlarmRunRig& t) { t.m_view.m_nKind = MEDIA_CD; armed(t); },
         [](AlarmRunRig& t) { t.Due(); }, EState::Idle,
         Join({{"Run &Run"}, kUnlockAfterRun, {"open alarm", "show 0 days 00:00:00 100%"}}), 0},
        {"armed, due, unknown kind falls back to a beep", [armed](AlarmRunRig& t) { t.m_view.m_nKind = 7; armed(t); },
         [](AlarmRunRig& t) { t.Due(); }, EState::Ringing,
         Join({{"Run &Run"}, kUnlockAfterRun, kLockForRun, {"Run St&op", "show 0 days 00:00:00 100%"}}), 1},
        {"ringing, Stop", ringing, run, EState::Ringing,
         Join({{"Run &Run"}, kUnlockAfterRun, {"lock cd", "clear percent"}}), 0},
        {"ringing, End", ringing, [](AlarmRunRig& t) { t.m_run.End(); }, EState::Idle, {"Test &Test", "Run &Run"}, 0},
        {"armed, End", armed, [](AlarmRunRig& t) { t.m_run.End(); }, EState::Idle, {}, 0},
        {"idle, Test, beep", none, test, EState::Ringing,
         {"lock time", "lock beep", "lock cd", "lock day options", "lock commands for test", "lock local", "Test St&op",
          "Test St&op"},
         1},
        {"testing, Test, beep", test, test, EState::Ringing,
         {"unlock time", "unlock beep", "unlock day options", "unlock commands for test", "unlock local"}, 1},
        {"idle, Test, file", [](AlarmRunRig& t) { t.m_view.m_nKind = MEDIA_LOCAL; }, test, EState::Testing,
         {"open test"}, 0},
        {"testing, Test, file", [test](AlarmRunRig& t) { t.m_view.m_nKind = MEDIA_LOCAL; test(t); }, test,
         EState::Idle, {"open test"}, 0},
        {"idle after a file alarm, its file cannot be opened",
         [ringing](AlarmRunRig& t) { t.m_view.m_nKind = MEDIA_LOCAL; ringing(t); },
         [](AlarmRunRig& t) { t.m_run.OnOpenVerdict(QStringLiteral("gone"), true); }, EState::Ringing,
         Join({kLockForRun, {"Run St&op"}}), 1},
        {"testing a file that cannot be opened",
         [test](AlarmRunRig& t) { t.m_view.m_nKind = MEDIA_LOCAL; test(t); },
         [](AlarmRunRig& t) { t.m_run.OnOpenVerdict(QStringLiteral("gone"), false); }, EState::Testing,
         {"message The alarm could not open x.ogg:\ngone"}, 0},
        {"armed, the clock set", armed, [](AlarmRunRig& t) {
             // A clock change short of the moment gives the same countdown as a tick at that time,
             // and makes no sound.
             t.m_clock.m_now = CTime(2026, 12, 16, 7, 15, 51);
             t.m_timer.ClockChanged();
         },
         EState::Armed, {"show 0 days 00:00:09 50%"}, 0},
        {"armed in the tray, the clock set past the moment",
         [armed](AlarmRunRig& t) {
             armed(t);
             // With the display hidden, the alarm must still notice the clock change and ring.
             t.m_run.SetDisplayShown(false);
         },
         [](AlarmRunRig& t) {
             // Four minutes past the moment of 07:16:00, which the clock has jumped over. The
             // alarm rings late rather than being lost.
             t.m_clock.m_now = CTime(2026, 12, 16, 7, 20, 0);
             t.m_timer.ClockChanged();
         },
         EState::Ringing, {"Run St&op", "show 0 days 00:00:00 100%"}, 1},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        // A new rig for each row, so that no state, week entry or log passes from one row to the
        // next.
        AlarmRunRig t;
        row.setUp(t);
        // Cleared between setUp and event; otherwise the locks of arming would stand in the log of
        // every row that starts armed.
        t.m_view.m_log.clear();
        t.m_tone.m_tones.clear();
        t.m_tone.m_nNextToneMs = 60000; // no tone but the event's own
        row.event(t);
        EXPECT_EQ(t.m_run.State(), row.to);
        EXPECT_EQ(t.m_view.m_log, row.log);
        EXPECT_EQ(t.m_tone.m_tones.size(), row.nTones);
        // Many rows end armed or ringing; End brings the machine back to idle before its rig goes.
        t.m_run.End();
    }
}

// Follows one beep alarm through the event loop, which the table leaves out: tones repeat until
// Stop, then the ringing ends by itself at its next step.
TEST_F(AlarmRunTest, RingingIsEventsThatEndAtTheNextStepAfterStop)
{
    m_run.Run(m_week, m_clock.m_now);
    EXPECT_EQ(m_timer.m_armed, CTime(2026, 12, 16, 7, 16, 0));
    Due();
    // Once fired, the timer holds no further moment, as Keep armed is off.
    EXPECT_FALSE(m_timer.IsArmed());
    Spin(60);
    // Tones follow one another from the event loop, each at the form's frequency.
    EXPECT_GE(m_tone.m_tones.size(), 4u);
    EXPECT_EQ(m_tone.m_tones.front(), 440);
    m_view.m_log.clear();
    m_run.Run(m_week, m_clock.m_now); // Stop
    // Counted after Stop but before the loop runs again, so a single tone made after Stop would
    // break the comparison below.
    const std::size_t nTones = m_tone.m_tones.size();
    Spin(30);
    // Idle is reached only now that the loop has run; straight after Stop the state is still
    // Ringing.
    EXPECT_EQ(m_run.State(), EState::Idle);
    EXPECT_EQ(m_tone.m_tones.size(), nTones);
    EXPECT_EQ(m_view.m_log.back(), "Run &Run");
    EXPECT_GE(m_tone.m_nReleased, 1);
}

// The reason for a failed opening is held back while the beep sounds, so that no message box
// stands in the way of stopping it, and is shown when the ringing has ended.
TEST_F(AlarmRunTest, AFailedOpeningRingsThenSaysWhyOnceStopped)
{
    m_view.m_nKind = MEDIA_LOCAL;
    m_run.Run(m_week, m_clock.m_now);
    Due();
    // A verdict with text is a failure and an empty one a success. The flag tells an alarm's
    // opening from a test's: a failed alarm rings, a failed test only shows its message.
    m_run.OnOpenVerdict(QStringLiteral("The file does not exist."), true);
    Spin(30);
    EXPECT_EQ(m_run.State(), EState::Ringing);
    // rfind with position 0 looks at the start of the entry alone, so 0 would mean that the entry
    // is a message.
    for (const std::string& str : m_view.m_log)
        EXPECT_NE(str.rfind("message", 0), 0u) << "shown while ringing: " << str;
    m_run.Run(m_week, m_clock.m_now); // Stop
    Spin(30);
    EXPECT_EQ(m_run.State(), EState::Idle);
    EXPECT_EQ(m_view.m_log.back(), "message The alarm could not open x.ogg:\nThe file does not exist.");
}

TEST_F(AlarmRunTest, TheDeviceIsReadiedBeforeTheMomentAndFreedAfter)
{
    m_clock.m_now = CTime(2026, 12, 16, 7, 15, 57);
    // The 60 ms wait below leads from 2.01 to 1.95 seconds before the moment, so the device must
    // be readied about two seconds ahead: not at once on arming, but within that wait.
    m_clock.m_nMs = 990; // 2.01 s before the moment
    m_run.Run(m_week, m_clock.m_now);
    EXPECT_EQ(m_tone.m_nPrepared, 0);
    Spin(60);
    EXPECT_EQ(m_tone.m_nPrepared, 1);
    // The device was readied only once by now; after the stop it has to be released, which the
    // last check looks for.
    Due();
    m_run.Run(m_week, m_clock.m_now); // Stop
    Spin(30);
    EXPECT_GE(m_tone.m_nReleased, 1);
}

} // namespace

namespace {

// Keep armed and Snooze across the machine's steps: the week goes on ringing.
TEST_F(AlarmRunTest, KeepArmedArmsTheNextEntryOnceAnAlarmHasRungAndEnded)
{
    m_week[4].m_bSkip = 0; // Thursday 07:15:42 is next after Wednesday
    // Copied before the loop, as the machine changes the week it is given: an entry that has rung
    // moves on by seven days.
    const CTime thursday = m_week[4].m_time;
    const struct {
        const char* pszWay;
        int nKind;
        std::function<void(AlarmRunRig&)> end; // after the moment has come
        // When this is false, the day and moment after it are not looked at, so the last row fills
        // them with placeholders.
        bool bRearmed;
        int nDay;
        CTime moment;
    } kRows[] = {
        {"Stop while it rings", MEDIA_BEEP, [](AlarmRunRig& t) { t.m_run.Run(t.m_week, t.m_clock.m_now); }, true, 4,
         thursday},
        {"a file opened", MEDIA_LOCAL, [](AlarmRunRig& t) { t.m_run.OnOpenVerdict({}, true); }, true, 4, thursday},
        {"its fallback beep stopped", MEDIA_LOCAL,
         [](AlarmRunRig& t) {
             // The failure starts the beep, so the Run that follows finds the machine ringing and
             // stops it.
             t.m_run.OnOpenVerdict(QStringLiteral("gone"), true);
             t.m_run.Run(t.m_week, t.m_clock.m_now);
         },
         true, 4, thursday},
        {"Exit while it rings", MEDIA_BEEP, [](AlarmRunRig& t) { t.m_run.End(); }, false, 0, CTime()},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.pszWay);
        // Due moved the clock to 07:16:00 in the row before, and ringing moved Wednesday's entry
        // to the 23rd. Both go back, so each row starts 18 seconds before the same alarm.
        m_clock.m_now = CTime(2026, 12, 16, 7, 15, 42);
        m_week[3].m_time = CTime(2026, 12, 16, 7, 16, 0);
        m_view.m_nKind = row.nKind;
        m_run.SetKeepArmed(true);
        m_run.Run(m_week, m_clock.m_now);
        Due();
        row.end(*this);
        // A stopped beep needs the event loop for its last step, and the next entry is armed only
        // after that.
        Spin(30);
        EXPECT_EQ(m_run.IsRunning(), row.bRearmed);
        if (row.bRearmed) {
            EXPECT_EQ(m_run.State(), EState::Armed);
            EXPECT_EQ(m_run.AlarmDay(), row.nDay);
            EXPECT_EQ(m_timer.m_armed, row.moment);
            // Wednesday's entry has moved on a week, so the week rings on.
            EXPECT_EQ(m_week[3].m_time, CTime(2026, 12, 23, 7, 16, 0));
        }
        // Leaves the machine idle. Were it still armed for Thursday, the Run of the next row would
        // stop it instead of arming it.
        m_run.End();
    }
    // Stop before the moment disarms, Keep armed or not.
    m_run.Run(m_week, m_clock.m_now);
    // The call before this one armed the machine, so this one stops it. Keep armed is still on
    // from the loop, but no alarm has rung since, so nothing is armed again.
    m_run.Run(m_week, m_clock.m_now);
    EXPECT_EQ(m_run.State(), EState::Idle);
}

TEST_F(AlarmRunTest, SnoozeSilencesAndArmsAgainThenKeepArmedGoesOn)
{
    m_week[4].m_bSkip = 0;
    m_run.SetKeepArmed(true);
    m_run.Run(m_week, m_clock.m_now);
    Due();
    ASSERT_TRUE(m_run.CanSnooze());
    // 600 seconds after 07:16:00 is 07:26:00. Unlike Stop, a snooze takes effect at once: the
    // state is Armed before the event loop runs.
    m_run.Snooze(600);
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_timer.m_armed, CTime(2026, 12, 16, 7, 26, 0));
    EXPECT_EQ(m_run.AlarmMoment(), CTime(2026, 12, 16, 7, 26, 0));
    // Counted after the snooze, so the wait that follows shows whether a tone step left over from
    // the ringing still sounds.
    const std::size_t nTones = m_tone.m_tones.size();
    Spin(30);
    EXPECT_EQ(m_tone.m_tones.size(), nTones);
    m_view.m_log.clear();
    // Five of the ten minutes are left. The 50% shows that the percentage is measured over the
    // snooze, not over the 18 seconds of the first wait.
    m_clock.m_now = CTime(2026, 12, 16, 7, 21, 0);
    m_run.Tick();
    EXPECT_EQ(m_view.m_log, std::vector<std::string>{"show 0 days 00:05:00 50%"});
    // Rings again at its end; Stop then arms Thursday's entry.
    m_clock.m_now = CTime(2026, 12, 16, 7, 26, 0);
    // The snoozed alarm rings as the first one did, and stopping it goes on to Thursday: the
    // snooze has not used up Keep armed.
    m_timer.Fire();
    EXPECT_EQ(m_run.State(), EState::Ringing);
    m_run.Run(m_week, m_clock.m_now);
    Spin(30);
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_run.AlarmDay(), 4);
    // A test cannot be snoozed.
    m_run.End();
    // The End before this line matters, as the machine was armed for Thursday and the test has to
    // start from idle.
    m_run.Test();
    EXPECT_FALSE(m_run.CanSnooze());
}

} // namespace

namespace {

// What the machine announces to the window's tray and notification.
struct Announced {
    std::vector<std::string> m_events;
    // Must be built before the Run it is to follow, or the first "armed" is missed. The handlers
    // hold this object's address, so it must not be copied or moved once connected.
    explicit Announced(CAlarmRun& run)
    {
        // The flag tells an alarm's ringing from a test's.
        QObject::connect(&run, &CAlarmRun::RingingStarted, [this](bool b) { m_events.push_back(b ? "ringing alarm" : "ringing test"); });
        QObject::connect(&run, &CAlarmRun::RingingEnded, [this] { m_events.push_back("ended"); });
        QObject::connect(&run, &CAlarmRun::MediaAlarmOpened,
                         [this](const QString& str) { m_events.push_back("opened " + str.toStdString()); });
        QObject::connect(&run, &CAlarmRun::SoundNotAnswering, [this] { m_events.push_back("not answering"); });
        QObject::connect(&run, &CAlarmRun::Armed, [this] { m_events.push_back("armed"); });
    }
};

// A file alarm goes off, is announced and can be snoozed; with Keep armed
// the next entry is armed only once the player has started, and Stop just
// after it asks before disarming that next entry.
TEST_F(AlarmRunTest, AFileAlarmIsAnnouncedSnoozedAndItsStopAsksBeforeDisarmingTheNext)
{
    m_week[4].m_bSkip = 0;
    m_view.m_nKind = MEDIA_LOCAL;
    m_run.SetKeepArmed(true);
    Announced said(m_run);
    m_run.Run(m_week, m_clock.m_now);
    Due();
    EXPECT_EQ(said.m_events, (std::vector<std::string>{"armed", "opened x.ogg"}));
    // Snoozing is possible although the state is Idle: it depends on the alarm that has just gone
    // off, not on a beep.
    EXPECT_TRUE(m_run.CanSnooze());
    EXPECT_EQ(m_run.State(), EState::Idle); // nothing armed before the verdict
    m_run.OnOpenVerdict({}, true);
    EXPECT_EQ(m_run.State(), EState::Armed);
    // Two alarms are now in play: AlarmDay names Thursday's, which is armed, while RangMoment
    // still gives Wednesday's, which has gone off.
    EXPECT_EQ(m_run.AlarmDay(), 4);
    EXPECT_EQ(m_run.RangMoment(), CTime(2026, 12, 16, 7, 16, 0));

    // Stop meant for the music: the notification goes, the question names
    // the next alarm, and No keeps it.
    m_view.m_log.clear();
    m_view.m_bAnswer = false;
    // Run finds Thursday armed and Wednesday's file alarm not yet stopped, so it asks first. The
    // time in the question is Thursday's 07:15:42 without its seconds. The log must hold the
    // question alone, as No leaves locks and captions untouched.
    m_run.Run(m_week, m_clock.m_now);
    EXPECT_EQ(m_view.m_log, std::vector<std::string>{
                                "ask The next alarm is set for Thursday 07:15.\nDisarm it?"});
    EXPECT_EQ(said.m_events.back(), "ended");
    EXPECT_EQ(m_run.State(), EState::Armed);
    // The file alarm counts as ended whatever the answer was, so it can no longer be snoozed and
    // the next Run disarms without asking.
    EXPECT_FALSE(m_run.CanSnooze());
    // Once that is over, Stop disarms at once, as always.
    m_run.Run(m_week, m_clock.m_now);
    EXPECT_EQ(m_run.State(), EState::Idle);
}

TEST_F(AlarmRunTest, AFileAlarmSnoozedOpensAgainAndStopFromTheNotificationKeepsTheNext)
{
    m_week[4].m_bSkip = 0;
    m_view.m_nKind = MEDIA_LOCAL;
    m_run.SetKeepArmed(true);
    m_run.Run(m_week, m_clock.m_now);
    Due();
    m_run.OnOpenVerdict({}, true);
    // Thursday is already armed here. The snooze takes the timer over for 07:26:00, and Thursday
    // has to come back after it.
    m_run.Snooze(600);
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_timer.m_armed, CTime(2026, 12, 16, 7, 26, 0));
    // Drops the first opening from the log, so the count of one below belongs to the end of the
    // snooze.
    m_view.m_log.clear();
    m_clock.m_now = CTime(2026, 12, 16, 7, 26, 0);
    m_timer.Fire();
    EXPECT_EQ(std::count(m_view.m_log.begin(), m_view.m_log.end(), "open alarm"), 1);
    m_run.OnOpenVerdict({}, true);
    // Stop from the notification ends the alarm, not the week.
    m_run.StopAlarm();
    EXPECT_FALSE(m_run.CanSnooze());
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_run.AlarmDay(), 4);
}

// A failed or silent opening rings this alarm's beep, named by its own
// moment, and a verdict that comes too late changes nothing.
TEST_F(AlarmRunTest, AnOpeningThatFailsOrNeverAnswersRingsTheAlarmItself)
{
    m_week[4].m_bSkip = 0;
    m_view.m_nKind = MEDIA_LOCAL;
    m_run.SetKeepArmed(true);
    Announced said(m_run);
    m_run.Run(m_week, m_clock.m_now);
    Due();
    // Neither early nor much late.
    QElapsedTimer waited;
    waited.start();
    // No verdict is given, so the machine has to give up waiting by itself. The loop ends at the
    // ringing or after twice the allowed time, and the state check below tells which it was. This
    // test takes as long as the real wait.
    while (m_run.State() != EState::Ringing && waited.elapsed() < COpener::kVerdictMs * 2)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // The measuring starts just after the opening was asked for, so it may come out slightly
    // short; 50 ms are allowed for that.
    EXPECT_GE(waited.elapsed(), COpener::kVerdictMs - 50);
    EXPECT_EQ(m_run.State(), EState::Ringing);
    EXPECT_EQ(m_run.RangMoment(), CTime(2026, 12, 16, 7, 16, 0));
    EXPECT_EQ(said.m_events, (std::vector<std::string>{"armed", "opened x.ogg", "ringing alarm"}));
    // The machine has already turned to its beep, so a success arriving now must neither silence
    // it nor arm Thursday.
    m_run.OnOpenVerdict({}, true); // late: the beep goes on
    EXPECT_EQ(m_run.State(), EState::Ringing);
    m_run.Run(m_week, m_clock.m_now); // Stop
    Spin(30);
    // Searched for in the whole log instead of at its end, because arming Thursday after the stop
    // writes entries of its own.
    EXPECT_NE(std::find_if(m_view.m_log.begin(), m_view.m_log.end(),
                           [](const std::string& str) { return str.find("did not start within 5 seconds") != std::string::npos; }),
              m_view.m_log.end());
    // The ringing over, Keep armed arms Thursday.
    EXPECT_EQ(m_run.State(), EState::Armed);
    EXPECT_EQ(m_run.AlarmDay(), 4);
}

TEST_F(AlarmRunTest, ADeviceThatDoesNotAnswerIsAnnouncedOnce)
{
    Announced said(m_run);
    // Set before the alarm is due, so that already the first tone meets a device that does not
    // answer.
    m_tone.m_bAnswering = false;
    m_run.Run(m_week, m_clock.m_now);
    Due();
    Spin(60);
    // The wait leaves time for several attempts at a tone, yet the signal may come only once for
    // the whole ringing.
    EXPECT_EQ(std::count(said.m_events.begin(), said.m_events.end(), "not answering"), 1);
    EXPECT_EQ(m_run.State(), EState::Ringing); // it goes on trying
    // Stops the ringing, which would otherwise go on trying.
    m_run.Run(m_week, m_clock.m_now);
}

} // namespace

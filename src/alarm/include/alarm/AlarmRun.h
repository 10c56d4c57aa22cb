#pragma once

#include "alarm/AlarmSound.h"
#include "schedule/DayAlarm.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

class CAlarmTimer;
class CClock;
class COneShotTimer;
class CRunView;
class CTimerSource;
class CToneOutput;
struct COpenFailure;

// Runs the alarm: arming, the countdown, ringing and testing, with the
// sound that each step brings. It has no widgets; after every change the
// window (a CRunView) is shown one snapshot of the run (RunSnapshot.h) and
// told what has happened, and it forwards the user's commands.
//
// The run is in one of four states, each with its own data:
//
//   Idle      nothing armed, nothing sounding
//   Armed     {day, moment, waiting time, snoozed, sound}: the alarm timer
//             is set for the moment; the device is readied 2 s before it
//   Ringing   {alarm or test, since, sound}: a beep sounds, one tone after
//             another, until it is stopped
//   Stopping  {alarm or test, arm after}: stopped; the tone in flight ends,
//             no new tone starts. Run pressed meanwhile (or a later start's
//             --run) arms once the sound has ended, so nothing ever arms on
//             top of a sounding beep.
//
// Beside the state, three small parts of their own:
//   - a file or CD alarm that has gone off can be snoozed or stopped from
//     its notification for kMediaAlarmMs, whatever the run does meanwhile
//     (Keep armed may have armed the next entry already);
//   - the opener's verdict on an armed alarm's opening is awaited for
//     COpener::kVerdictMs; a failure, or none in time, rings the alarm as a
//     beep at its frequency instead;
//   - a file or CD test marks the next press of Test as its second one.
//
// Every change of state goes through one transition function, which refuses
// (and logs) what this table does not allow, runs the old state's exit and
// the new state's entry actions, and shows the view the new snapshot once:
//
//   from      event      to        when
//   Idle      Run        Armed     an entry is due
//   Idle      Run        Idle      none is due ("No Alarms Set")
//   Idle      Test       Ringing   a beep test
//   Idle      Test       Idle      a file or CD test: opened
//   Idle      Snooze     Armed     a file or CD alarm just opened
//   Idle      StopAlarm  Idle      ... its time for Snooze ends
//   Idle      Verdict    Ringing   the armed alarm's opening failed
//   Idle      KeepArmed  Armed     an alarm has rung and ended (its sound
//                                  stopped, or its file or CD opened)
//   Idle      KeepArmed  Idle      ... and no entry is due
//   Armed     Run        Idle      Stop
//   Armed     Run        Armed     just after a file or CD alarm, the user
//                                  keeps the next alarm
//   Armed     Moment     Ringing   a beep, or a kind none of the three
//   Armed     Moment     Idle      a file or CD track opened, or the moment
//                                  passed too long ago: missed
//   Armed     Snooze     Armed     a file or CD alarm just opened
//   Armed     StopAlarm  Armed     ... its time for Snooze ends
//   Armed     Verdict    Ringing   as from Idle
//   Armed     ZoneChange Armed     the entry's local time, in the new zone
//   Ringing   Run        Stopping  Stop; a test stops, and arms after
//   Ringing   Test       Stopping  a beep test's second press
//   Ringing   Snooze     Armed     an armed alarm rings
//   Ringing   Unanswered Armed     it rang its duration: snoozed by itself
//   Ringing   Unanswered Stopping  ... for the third time: missed
//   Ringing   StopAlarm  Stopping  an armed alarm rings
//   Ringing   StopAlarm  Ringing   a test rings: a file or CD alarm's time
//                                  for Snooze ends
//   Ringing   ToneDone   Ringing   the next tone
//   Ringing   Verdict    Ringing   a test rings: the alarm takes it over
//   Stopping  Run        Stopping  arms once the sound has ended
//   Stopping  Test       Ringing   a beep test, on the same sound
//   Stopping  StopAlarm  Stopping  a file or CD alarm's time for Snooze ends
//   Stopping  ToneDone   Idle      the sound has ended; Run pressed
//                                  meanwhile then arms, as from Idle
//   Stopping  Verdict    Ringing   as from Idle
//   any       End        Idle      Exit, the close box, the tray's Exit
//
// After an armed alarm has rung and ended (by Stop, by its file or CD
// opening, by its fallback beep being stopped, or missed), Keep armed arms
// the next due entry as Run does.
//
// An alarm that nobody stops rings for the ring duration, then snoozes; the
// third time it goes unanswered it stops and is missed. A moment found to
// have passed (a resume, a stopped process, a clock set forward) rings at
// once, said as late, when it passed no longer than the ring duration ago;
// later than that it does not ring and is missed. A missed alarm is said
// until the user next presses Run. The moment is watched by an absolute wall-clock
// timer, so nothing ticks while armed; the countdown display ticks once a
// second only while it is shown.
class CAlarmRun {
public:
    enum class EState { Idle, Armed, Ringing, Stopping };
    enum class EEvent {
        Run,
        Test,
        Moment,
        Snooze,
        Unanswered,
        StopAlarm,
        ToneDone,
        Verdict,
        KeepArmed,
        ZoneChange,
        End
    };
    struct CTransition {
        EState from;
        EEvent event;
        EState to;
    };
    // The table above, which every change of state is checked against.
    static std::span<const CTransition> Transitions();
    static bool Allows(EState from, EEvent event, EState to);
    static bool Allows(EState from, EEvent event);

    CAlarmRun(CRunView& view, CClock& clock, CAlarmTimer& timer, CTimerSource& timers, CToneOutput& tone);
    ~CAlarmRun();
    CAlarmRun(const CAlarmRun&) = delete;
    CAlarmRun& operator=(const CAlarmRun&) = delete;

    EState State() const { return static_cast<EState>(m_state.index()); }
    // Armed, snoozed or not.
    bool IsArmed() const { return State() == EState::Armed; }
    // Armed, or an armed alarm sounding: what Stop ends.
    bool IsArmedOrRinging() const { return IsArmed() || IsAlarmRinging(); }
    // A sound is on, an alarm's or a test's, stopped or not.
    bool IsSounding() const { return State() == EState::Ringing || State() == EState::Stopping; }
    // An armed alarm sounds (not a test), and has not been stopped.
    bool IsAlarmRinging() const;
    // A beep test sounds, or a file or CD test waits for its second press.
    bool IsTesting() const;
    int AlarmDay() const;
    // The armed moment; while an armed alarm rings, the moment it rang for.
    CTime AlarmMoment() const;
    // Armed by Snooze, for AlarmMoment().
    bool IsSnoozed() const;
    // The moment of the alarm that went off last.
    CTime RangMoment() const { return m_rang.moment; }
    // Why a file or CD track did not open, until that is shown once the
    // ringing ends (an alarm's then rings as a beep); null when none.
    const COpenFailure* PendingOpenFailure() const { return m_pPendingFailure.get(); }
    // An armed alarm rings (not a test), or its file or CD track has just
    // been opened: it can be snoozed and stopped.
    bool CanSnooze() const { return IsAlarmRinging() || m_mediaAlarm.has_value(); }
    // What the face tells the user the run is doing.
    enum class EStatus {
        NoAlarm,
        Armed,   // for AlarmMoment()
        Snoozed, // until AlarmMoment()
        Ringing, // an armed alarm, which can be stopped and snoozed
    };
    EStatus Status() const;
    // How long Snooze waits; also how long after a file or CD alarm it can
    // still be snoozed, and Stop asks before it disarms the alarm Keep armed
    // has armed since.
    static constexpr int kSnoozeSeconds = 10 * 60;
    void SetSnoozeSeconds(int nSeconds) { m_nSnoozeSeconds = nSeconds; }
    int SnoozeSeconds() const { return m_nSnoozeSeconds; }
    // How long an alarm rings unanswered before it snoozes by itself; 0
    // rings until stopped. A moment passed longer ago than this (or than
    // kSnoozeSeconds, for 0) is missed.
    static constexpr int kRingSeconds = 10 * 60;
    void SetRingSeconds(int nSeconds) { m_nRingSeconds = nSeconds; }
    // Rings that go unanswered before an alarm is missed.
    static constexpr int kMaxUnanswered = 3;
    // A gentle start: an alarm's beep rises from a quarter of full level to
    // full over its first kGentleMs. A test always beeps at full level.
    static constexpr int kGentleMs = 30 * 1000;
    void SetGentleStart(bool bGentle) { m_bGentleStart = bGentle; }
    // The alarm that rings now rang this many whole minutes after its moment.
    int LateMinutes() const { return m_nLateMinutes; }
    // The moment of the alarm missed last, until Run is pressed.
    std::optional<CTime> MissedMoment() const { return m_missed; }
    // An alarm found missed by a start (the kept copy was armed for a
    // moment that passed while the program was not running): said as the
    // run's own missed alarms are.
    void ReportMissed(CTime moment);

    // Run pressed, after the window has stored the form: stops a running
    // alarm, else arms the next due entry of the week at now; the entry's
    // sound is taken from the week then. False when no entry is due ("No
    // Alarms Set" shown). The week is the window's; with Keep armed,
    // entries that have rung move on a week. Within kMediaAlarmMs of a file
    // or CD alarm, Stop first asks before it disarms the next alarm. During
    // a test the test is stopped first, and the arming follows once its
    // sound has ended.
    bool Run(CWeek& week, CTime now);
    // Test pressed, after the window has read the form, which gives the
    // sound: a beep test starts or stops, a file or CD is opened.
    void Test(const CAlarmSound& sound);
    // The form's frequency changed: a beep test sounds it from its next tone.
    void RetuneTest(int nFreqHz);
    // Close box, Exit, tray Exit: everything stopped, any ringing ended.
    void End();
    // The window shows the countdown or not; shown again, it is brought up
    // to date at once.
    void SetDisplayShown(bool bShown);
    // One tick of the countdown display; rings when the moment has come.
    void Tick();
    // Keep armed (see above). Off by default.
    void SetKeepArmed(bool bKeepArmed) { m_bKeepArmed = bKeepArmed; }
    // While an armed alarm rings, or just after its file or CD track was
    // opened: silence it and arm again for the snooze's length from now.
    void Snooze();
    // Stop from the alarm's notification: silences a ringing alarm, or ends
    // a file or CD alarm's time for Snooze; never disarms a next alarm.
    void StopAlarm();
    // The opener's verdict on an opening: empty when the program started,
    // else why not.
    void OnOpenVerdict(const std::string& strFailure, bool bAlarm);
    // The system's time zone has changed and the week's moments have been
    // built again from their local times (RebuildWeekInNewZone): an armed
    // entry is armed again at its own local time in the new zone, which
    // rings at once, late or missed, when that has passed. A snooze keeps
    // its length.
    void OnZoneChanged();

private:
    struct CIdle {};
    struct CArmed {
        int nDay = 0;
        CTime moment;
        std::int64_t nTotalSeconds = 0;
        bool bSnoozed = false;
        CAlarmSound sound;
        int nUnanswered = 0; // rings of this alarm that nobody answered
        CTime entryMoment;   // the entry's own moment, before any snooze
    };
    struct CRinging {
        bool bAlarm = false;
        CTime since;
        CAlarmSound sound;
        int nUnanswered = 0;
        std::int64_t nSinceMs = 0; // when it began, on the clock's milliseconds
    };
    struct CStopping {
        bool bAlarm = false;
        bool bArmAfter = false;
    };
    using CState = std::variant<CIdle, CArmed, CRinging, CStopping>;
    // The alarm that went off last.
    struct CRang {
        int nDay = 0;
        CTime moment; // when it went off, a snooze's end included
        CAlarmSound sound;
        CTime entryMoment;
    };
    // What a change of state tells the view beyond the state itself.
    enum class ENews { None, Armed };

    // The one transition function: checks the table, runs the exit and
    // entry actions, tells the view. False when refused.
    bool Go(EEvent event, CState next, ENews news = ENews::None);
    // Refuses (and logs) an event the current state has no row for.
    bool Permits(EEvent event) const;
    void Exit(EState to);
    void Enter(EState from, EEvent event, ENews news);
    // The view shown the run as it stands now.
    void Present();
    // The next due entry armed, by Run or Keep armed; "No Alarms Set" if none.
    bool ArmNext(EEvent event, CTime now);
    CArmed ArmedFor(int nDay, CTime moment, CTime now, bool bSnoozed, const CAlarmSound& sound) const;
    void StartPrepareTimer();
    void OnPrepareTimer();
    void StartDisplayTicks();
    void OnAlarmTimer();
    void OnClockChanged();
    // Shows the countdown and, when the moment has come, sounds the alarm.
    void CountdownStep();
    // The armed moment has come.
    void GoOff();
    // The next tone of the ringing.
    bool SoundTone();
    // The ring duration has passed with nobody answering.
    void OnRingTimer();
    // The alarm that went off last is missed: said, and Keep armed goes on.
    void Miss(EEvent event, CState next);
    // How long ago a moment may have passed and still ring.
    std::int64_t LateAllowanceSeconds() const;
    // The tone timer: the next tone, or the end of a stopped one.
    void ToneDone();
    void OpenFailed(const COpenFailure& failure);
    void ShowPendingFailure();
    void CheckSoundAnswers();
    // A file or CD alarm has gone off / its time for Snooze ends.
    void BeginMediaAlarm(const std::string& strName);
    void EndMediaAlarm();
    void OnNoVerdict();
    std::string Open(const CAlarmSound& sound, bool bAlarm);

    CRunView& m_view;
    CClock& m_clock;
    CAlarmTimer& m_timer;
    CToneOutput& m_tone;
    CWeek* m_pWeek = nullptr;
    CState m_state;
    CRang m_rang;
    bool m_bKeepArmed = false;
    bool m_bPrepareStep = false; // the prepare timer waits a step of a longer wait
    int m_nSnoozeSeconds = kSnoozeSeconds;
    int m_nRingSeconds = kRingSeconds;
    bool m_bGentleStart = false;
    int m_nLateMinutes = 0;
    std::optional<CTime> m_missed;
    bool m_bSayMissed = false; // the missed alarm is to be said once the run is idle
    bool m_bDisplayShown = true;
    bool m_bToneOk = true;
    bool m_bSilenceReported = false;
    bool m_bMediaTestPressed = false;        // a file or CD test's next press is its second
    bool m_bAwaitingVerdict = false;         // an armed alarm's opening has no verdict yet
    std::string m_strOpenedName;             // the file or CD track opened last
    std::optional<std::string> m_mediaAlarm; // the file or CD alarm just opened, by name
    std::unique_ptr<COpenFailure> m_pPendingFailure;
    std::unique_ptr<COneShotTimer> m_pDisplayTimer; // the countdown's once-a-second display
    std::unique_ptr<COneShotTimer> m_pPrepareTimer; // readies the sound device shortly before the moment
    std::unique_ptr<COneShotTimer> m_pToneTimer;    // the next tone, or the end of the one in flight
    std::unique_ptr<COneShotTimer> m_pVerdictTimer; // an opening that gives no verdict has failed
    std::unique_ptr<COneShotTimer> m_pMediaTimer;   // the end of a file or CD alarm's time for Snooze
    std::unique_ptr<COneShotTimer> m_pRingTimer;    // the end of the ring duration
};

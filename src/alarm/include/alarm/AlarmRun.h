#pragma once

#include "schedule/DayAlarm.h"

#include <memory>
#include <string>

class CAlarmTimer;
class CClock;
class COneShotTimer;
class CRunView;
class CTimerSource;
class CToneOutput;
struct COpenFailure;

// Runs the alarm: arming, the countdown, ringing and testing, with the
// locks, captions and sound that each step brings. It has no widgets; the
// window (a CRunView) shows what it asks and forwards the user's commands.
//
// States, from two flags:
//   idle     neither flag set
//   armed    running, the alarm timer set for the armed entry's moment
//   ringing  running (or a test flag left set) and beeping
//   testing  the test flag set: a beep test beeps; a file or CD test only
//            marks the next press of Test as the second one
// An armed alarm whose file or CD track was opened has gone off: the run
// ends, and for kMediaAlarmMs the alarm can still be snoozed or stopped from
// its notification. The opener's verdict decides what follows: started,
// Keep armed arms the next entry; failed, or no verdict within
// COpener::kVerdictMs, the alarm rings as a beep instead.
// The moment is watched by an absolute wall-clock timer, so nothing ticks
// while armed; the countdown display ticks once a second only while it is
// shown. Ringing runs as events: each tone's end starts the next, with the
// frequency read for each tone, so every handler of the window runs between
// tones and nothing nests. What happens is told to the view as it happens.
class CAlarmRun {
public:
    enum class EState { Idle, Armed, Ringing, Testing };

    CAlarmRun(CRunView& view, CClock& clock, CAlarmTimer& timer, CTimerSource& timers, CToneOutput& tone);
    ~CAlarmRun();
    CAlarmRun(const CAlarmRun&) = delete;
    CAlarmRun& operator=(const CAlarmRun&) = delete;

    EState State() const;
    bool IsRunning() const { return m_bRunning; }
    bool IsTesting() const { return m_bTesting; }
    bool IsRinging() const { return m_bRinging; }
    int AlarmDay() const { return m_nAlarmDay; }
    CTime AlarmMoment() const { return m_alarmMoment; }
    // Armed by Snooze, for AlarmMoment().
    bool IsSnoozed() const { return m_bSnoozed && m_bRunning && !m_bRinging; }
    // The moment of the alarm that went off last.
    CTime RangMoment() const { return m_rangMoment; }
    // An armed alarm rings (not a test), or its file or CD track has just
    // been opened: it can be snoozed and stopped.
    bool CanSnooze() const { return (m_bRinging && m_bAlarmRinging && m_bRunning) || m_bMediaAlarm; }
    // What the face tells the user the run is doing.
    enum class EStatus {
        NoAlarm,
        Armed,   // for AlarmMoment()
        Snoozed, // until AlarmMoment()
        Ringing, // an armed alarm, which can be stopped and snoozed
    };
    EStatus Status() const;
    // How long Snooze waits.
    static constexpr int kSnoozeSeconds = 10 * 60;
    // How long after a file or CD alarm it can still be snoozed, and Stop
    // asks before it disarms the alarm Keep armed has armed since.
    static constexpr int kMediaAlarmMs = 10 * 60 * 1000;

    // Run pressed, after the window has stored the form: stops a running
    // alarm, else arms the next due entry of the week at now. False when no
    // entry is due ("No Alarms Set" shown). The week is the window's; with
    // Keep armed, entries that have rung move on a week.
    // Within kMediaAlarmMs of a file or CD alarm, Stop first asks before it
    // disarms the next alarm.
    bool Run(CWeek& week, CTime now);
    // Test pressed, after the window has read the form.
    void Test();
    // Close box, Exit, tray Exit: both flags cleared, timers stopped, any
    // ringing ended.
    void End();
    // The window shows the countdown or not; shown again, it is brought up
    // to date at once.
    void SetDisplayShown(bool bShown);
    // One tick of the countdown display; rings when the moment has come.
    void Tick();
    // Keep armed: an alarm that has rung and ended (by Stop, by its file or
    // CD opening, or by its fallback beep being stopped) arms the next due
    // entry, as Run does. Off by default.
    void SetKeepArmed(bool bKeepArmed) { m_bKeepArmed = bKeepArmed; }
    // While an armed alarm rings, or just after its file or CD track was
    // opened: silence it and arm again for nSeconds from now.
    void Snooze(int nSeconds);
    // Stop from the alarm's notification: silences a ringing alarm, or ends
    // a file or CD alarm's time for Snooze; never disarms a next alarm.
    void StopAlarm();
    // The opener's verdict on OpenMedia: empty when the program started,
    // else why not.
    void OnOpenVerdict(const std::string& strFailure, bool bAlarm);

private:
    // A file or CD could not be opened: an armed alarm that has gone idle
    // rings as a beep; otherwise, or once ringing ends, the message shows.
    void OnOpenFailed(const COpenFailure& failure, bool bAlarm);
    void Arm(int nDay, CTime now);
    void ArmAt(CTime moment, CTime now);
    // Readies the sound device shortly before the armed moment.
    void StartPrepareTimer();
    void OnPrepareTimer();
    // Keep armed: the next due entry after the one that rang.
    void Rearm();
    void Stop();
    void LockForRun();
    void UnlockAfterRun();
    void OnAlarmTimer();
    // Shows the countdown and, when the moment has come, sounds the alarm.
    void CountdownStep();
    void OnClockChanged();
    void StartDisplayTicks();
    void SoundAlarm();
    void StartRinging();
    void RingStep();
    void EndRinging();
    void ShowPendingFailure();
    // A file or CD alarm has gone off / its time for Snooze ends.
    void BeginMediaAlarm(const std::string& strName);
    void EndMediaAlarm();
    // The opening of an armed alarm gave no verdict in time.
    void OnNoVerdict();
    void CheckSoundAnswers();

    CRunView& m_view;
    CClock& m_clock;
    CAlarmTimer& m_timer;
    CToneOutput& m_tone;
    CWeek* m_pWeek = nullptr;
    CTime m_alarmMoment;
    bool m_bRunning = false;
    bool m_bTesting = false;
    int m_nAlarmDay = 0;
    std::int64_t m_nTotalSeconds = 0;
    bool m_bDisplayShown = true;
    bool m_bPrepareStep = false; // the prepare timer waits a step of a longer wait
    bool m_bRinging = false;
    bool m_bAlarmRinging = false; // the ringing is an armed alarm's
    bool m_bKeepArmed = false;
    bool m_bToneOk = true;
    bool m_bSilenceReported = false;
    CTime m_rangMoment;
    bool m_bMediaAlarm = false;     // a file or CD alarm can be snoozed
    bool m_bSnoozed = false;
    bool m_bAwaitingVerdict = false; // an armed alarm's opening has no verdict yet
    std::string m_strOpenedName;
    std::unique_ptr<COpenFailure> m_pPendingFailure;
    std::unique_ptr<COneShotTimer> m_pDisplayTimer; // the countdown's once-a-second display
    std::unique_ptr<COneShotTimer> m_pPrepareTimer; // readies the sound device shortly before the moment
    std::unique_ptr<COneShotTimer> m_pToneTimer;    // the next tone of the ringing
    std::unique_ptr<COneShotTimer> m_pVerdictTimer; // an opening that gives no verdict has failed
    std::unique_ptr<COneShotTimer> m_pMediaTimer;   // the end of a file or CD alarm's time for Snooze
};

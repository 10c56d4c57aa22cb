#pragma once

#include "schedule/DayAlarm.h"

#include <QString>
#include <QTimer>

class CAlarmTimer;
class CClock;
class CRunView;
class CToneOutput;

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
// tones and nothing nests.
class CAlarmRun : public QObject {
    Q_OBJECT
public:
    enum class EState { Idle, Armed, Ringing, Testing };

    CAlarmRun(CRunView& view, CClock& clock, CAlarmTimer& timer, CToneOutput& tone);
    ~CAlarmRun() override;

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
    void OnOpenVerdict(const QString& strFailure, bool bAlarm);
    // A file or CD could not be opened: an armed alarm that has gone idle
    // rings as a beep; otherwise, or once ringing ends, the message shows.
    void OnOpenFailed(const QString& strMessage, bool bAlarm);

signals:
    // Ringing has begun; bAlarm when an armed alarm rings, not a test.
    void RingingStarted(bool bAlarm);
    // Ringing has ended (stopped, snoozed or the window ending), or a file
    // or CD alarm's time for Snooze.
    void RingingEnded();
    // An armed alarm has opened strName (a file or CD track).
    void MediaAlarmOpened(const QString& strName);
    // The sound device has not taken the ringing's tones for a second, or
    // fails: the alarm is not heard.
    void SoundNotAnswering();
    // An entry of the week has been armed, by Run or by Keep armed.
    void Armed();

private:
    void Arm(int nDay, CTime now);
    void ArmAt(CTime moment, CTime now);
    // Readies the sound device shortly before the armed moment.
    void StartPrepareTimer();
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
    void BeginMediaAlarm(const QString& strName);
    void EndMediaAlarm();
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
    int m_nTotalSeconds = 0;
    bool m_bDisplayShown = true;
    bool m_bRinging = false;
    bool m_bAlarmRinging = false; // the ringing is an armed alarm's
    bool m_bKeepArmed = false;
    bool m_bToneOk = true;
    bool m_bSilenceReported = false;
    CTime m_rangMoment;
    bool m_bMediaAlarm = false;     // a file or CD alarm can be snoozed
    bool m_bSnoozed = false;
    bool m_bAwaitingVerdict = false; // an armed alarm's opening has no verdict yet
    QString m_strOpenedName;
    QString m_strPendingFailure;
    QTimer m_displayTimer; // the countdown's once-a-second display
    QTimer m_prepareTimer; // readies the sound device shortly before the moment
    QTimer m_toneTimer;    // the next tone of the ringing
    QTimer m_verdictTimer; // an opening that gives no verdict has failed
    QTimer m_mediaTimer;   // the end of a file or CD alarm's time for Snooze
};

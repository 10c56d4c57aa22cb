#pragma once

#include "schedule/Time.h"

#include <string>

struct CAlarmSound;
struct CCountdown;
struct CRunSnapshot;

// Messages of the run that need no detail.
enum class ERunNotice {
    NoAlarmsSet, // Run found no entry due
    BeepFailed,  // the last tone could not be sounded
};

// Why an alarm's file or CD track did not open.
struct COpenFailure {
    enum class ECause {
        NoSoundChosen, // the entry's media kind is none of the three: nValue
        Failed,        // the opener said why: strWhy
        NoAnswer,      // no verdict within nValue seconds
    };
    ECause eCause = ECause::Failed;
    std::string strName; // what was opened, as the user knows it
    std::string strWhy;
    int nValue = 0;
};

// What the run-and-ring machine asks of its face: the run's snapshot, the
// countdown display, opening a file or CD track, messages, and what has
// happened (for the notification, the focus and the kept week). Texts are
// UTF-8.
class CRunView {
public:
    virtual ~CRunView() = default;

    // The run as it stands now: the control groups, the captions of Run and
    // Test, the status and the tray; shown once after every change.
    virtual void ShowRun(const CRunSnapshot& shot) = 0;

    // The countdown texts and the progress bar.
    virtual void ShowCountdown(const CCountdown& tick) = 0;
    // Progress 0 and an empty percent; the time left stays.
    virtual void ClearPercent() = 0;

    // The tracks on the disc in the current entry's drive, counted again.
    virtual int CountDayDriveTracks() = 0;
    // Opens a file or CD track sound and returns its name as the user knows
    // it; the opener's verdict comes back later through
    // CAlarmRun::OnOpenVerdict.
    virtual std::string OpenSound(const CAlarmSound& sound, bool bAlarm) = 0;

    // Modal messages; pending open failures are shown once ringing ends.
    virtual void ShowNotice(ERunNotice notice) = 0;
    virtual void ShowOpenFailure(const COpenFailure& failure) = 0;
    // Just after a file or CD alarm: true when the user chooses to disarm
    // the alarm armed for nextAlarm.
    virtual bool AskDisarm(CTime nextAlarm) = 0;
    // The alarm timer cannot be armed: said, then the program ends.
    virtual void FatalTimerFailure() = 0;

    // What has happened, as it happens.
    // Ringing has begun; bAlarm when an armed alarm rings, not a test
    // (CAlarmRun::LateMinutes says how late).
    virtual void OnRingingStarted(bool bAlarm) = 0;
    // Ringing has ended (stopped, snoozed or the run ending), or a file or
    // CD alarm's time for Snooze.
    virtual void OnRingingEnded() = 0;
    // An armed alarm has opened strName (a file or CD track).
    virtual void OnMediaAlarmOpened(const std::string& strName) = 0;
    // The sound device has not taken the ringing's tones for a second, or
    // fails: the alarm is not heard.
    virtual void OnSoundNotAnswering() = 0;
    // An entry of the week has been armed, by Run or by Keep armed.
    virtual void OnArmed() = 0;
    // The alarm for moment did not wake anyone: found too late to ring, or
    // unanswered three times. Said until the user has seen it.
    virtual void OnMissed(CTime moment) = 0;
};

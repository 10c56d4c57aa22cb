#pragma once

#include "schedule/Time.h"

#include <QString>

struct CCountdown;

// What the run-and-ring machine asks of the window: the control lock groups,
// the two captions, the countdown display, the current entry's sound and a
// message. Lock calls take true to disable.
class CRunView {
public:
    virtual ~CRunView() = default;

    virtual void LockTimeControls(bool bLock) = 0;
    virtual void LockBeepControls(bool bLock) = 0;
    virtual void LockCdControls(bool bLock) = 0;
    virtual void LockCdRefresh(bool bLock) = 0;
    virtual void LockDayOptionControls(bool bLock) = 0;
    virtual void LockLocalControls(bool bLock) = 0;
    virtual void LockCommandsForRun(bool bLock) = 0;
    virtual void LockCommandsForTest(bool bLock) = 0;
    virtual void SetRunCaption(const QString& strCaption) = 0;
    virtual void SetTestCaption(const QString& strCaption) = 0;

    // The countdown texts and the progress bar.
    virtual void ShowCountdown(const CCountdown& tick) = 0;
    // Progress 0 and an empty percent; the time left stays.
    virtual void ClearPercent() = 0;

    // The current entry's media kind, the tracks on its drive's disc, and
    // the beep frequency the form shows now (read for every tone).
    virtual int MediaKind() = 0;
    virtual int CountDayDriveTracks() = 0;
    virtual int BeepFrequency() = 0;
    // Opens the current entry's file or CD track and returns its name as the
    // user knows it; the opener's verdict comes back later through
    // CAlarmRun::OnOpenVerdict.
    virtual QString OpenMedia(bool bAlarm) = 0;

    // A modal message; pending open failures are shown once ringing ends.
    virtual void ShowMessage(const QString& strText) = 0;
    // A moment as the user reads it: date and time.
    virtual QString MomentText(CTime moment) = 0;
    // A question; true when the user answers yes.
    virtual bool Ask(const QString& strQuestion) = 0;
    // The message, then the end of the program: the alarm cannot be armed.
    virtual void Fatal(const QString& strText) = 0;
};

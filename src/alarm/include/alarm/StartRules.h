#pragma once

#include "schedule/Time.h"

#include <optional>
#include <string>

class CWeekKeeper;
struct CKeptWeek;

// What a start asks for: the program's first start, or a later one handed
// to the running program.
struct CStartRequest {
    bool bRun = false;
    bool bMinimized = false;
    // The schedule file, absolute, as the face's keeper names it; empty for none.
    std::string strFile;
};

// Why a start tells the user something without a message box.
enum class EStartNotice {
    Unreadable,    // the file could not be read (its error text)
    ArmedFromCopy, // ... and the alarm is armed from the kept copy
    NothingArmed,  // ... and there is no copy: no alarm is armed
};

// What the start rules ask of a face's main window.
class CStartWindow {
public:
    virtual ~CStartWindow() = default;
    // The window at the first start: shown, or into the notification area.
    virtual void ShowAtStart() = 0;
    virtual void StartMinimized() = 0;
    // A later start brings the window to the front.
    virtual void BringToFront() = 0;
    // Loads the file as the week with no message; false when it cannot be
    // read, the face keeping its error for NotifyAtStart and ShowLoadError.
    virtual bool LoadQuietly(const std::string& strFile) = 0;
    // Shows the kept week as the file's.
    virtual void UseKeptWeek(const CKeptWeek& kept, const std::string& strFile) = 0;
    virtual bool IsArmed() = 0;
    // Arms the next alarm, as Run does.
    virtual void Arm() = 0;
    // A desktop notice; keptAt is the copy's, for ArmedFromCopy.
    virtual void NotifyAtStart(EStartNotice notice, CTime keptAt) = 0;
    // The load's error in a message box, shown once the start has armed
    // (posted, not waited for).
    virtual void ShowLoadErrorAfterArming() = 0;
    // The alarm for moment was missed while the program was not running.
    virtual void ReportMissed(CTime moment) = 0;
};

// The start rules, the same for the first start (bAtStart) and a later one:
// the week from the file; armed on --run unless armed already; in front
// unless --minimized. A file that cannot be read with --run arms the copy
// kept when Run last armed that file, or with no copy nothing; the user is
// told by a notice and, unless --minimized, by a message box after arming.
// At the first start with --run, an alarm the kept copy was still armed for
// whose moment has passed by now (the computer was off, the session ended)
// is said to be missed, once.
void ApplyStart(CStartWindow& window, CWeekKeeper& keeper, const CStartRequest& request, bool bAtStart, CTime now);

#pragma once

#include "schedule/Time.h"

#include <optional>

class CAlarmRun;

// The window's words that follow the run. The engine names them; each face
// words them in its own texts, a moment filling the %1 of those that have one.
enum class ERunWord {
    None,
    Run,          // "&Run"
    Stop,         // "St&op"
    Test,         // "&Test"
    Snooze,       // "S&nooze"
    RunTip,       // Run's tip while a press arms
    StopTip,      // Run's tip while a press stops
    SnoozedUntil, // the window's status: "Snoozed until %1"
    MissedAlarm,  // "Missed alarm: %1"
    TipNoAlarm,   // the tray's tip: "Dozemark — no alarm set"
    TipAlarm,     // "Dozemark — alarm %1"
    TipSnoozed,   // "Dozemark — snoozed until %1"
    TipRinging,   // "Dozemark — ringing"
    TipMissed,    // "Dozemark — missed alarm %1"
};

// How a moment fills a word's %1: its time of day, or its weekday and time.
enum class EMomentForm { None, Time, DayAndTime };

struct CRunText {
    ERunWord word = ERunWord::None;
    EMomentForm form = EMomentForm::None;
    CTime moment{0};

    bool operator==(const CRunText&) const = default;
};

// A command button: its caption, its tip (None: the button's own) and
// whether it can be pressed.
struct CRunCommand {
    ERunWord caption = ERunWord::None;
    ERunWord tip = ERunWord::None;
    bool bEnabled = true;

    bool operator==(const CRunCommand&) const = default;
};

// What the window shows of the run, as one value that each face applies to
// its own controls. Groups are true when usable.
struct CRunSnapshot {
    bool bTime = true;         // hour, minute, AM and PM
    bool bBeep = true;         // the Beep button
    bool bCd = true;           // the CD button and the track list, which also wait for a disc
    bool bCdRefresh = true;    // CD Refresh
    bool bDayOptions = true;   // Skip Today and Update Time
    bool bLocal = true;        // the Local button, the file's path and Browse
    bool bFileCommands = true; // Save As, Load, About and the drive list
    CRunCommand run;
    CRunCommand test;
    CRunText status; // across the progress bar; None shows nothing
    CRunText trayTip;
    bool bAlarmCommands = false; // the tray menu's Stop and Snooze
    // The moment an alarm is armed for, snoozed or not; the kept copy of
    // the week says it, so that a start finds an alarm that was missed.
    std::optional<CTime> armedFor;

    bool operator==(const CRunSnapshot&) const = default;
};

// The snapshot of the run as it stands.
CRunSnapshot PresentRun(const CAlarmRun& run);

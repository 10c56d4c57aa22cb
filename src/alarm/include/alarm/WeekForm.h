#pragma once

#include "alarm/AlarmSound.h"
#include "alarm/WeekEditor.h"
#include "alarm/WindowKeys.h"
#include "schedule/Time.h"

#include <functional>

class CAlarmRun;
class CFormView;

// The form's steps that both faces take alike: storing it into the current
// entry, showing an entry, Run and Test pressed, and quitting with the week
// unsaved. The face reads and writes its controls; the order and the rules
// are here.
class CWeekForm {
public:
    CWeekForm(CWeekEditor& editor, CFormView& view) : m_editor(editor), m_view(view) {}

    // Reads the form and stores it into the current entry; false, with
    // nothing stored, when a field is out of range.
    bool Store();
    // Before a click on AM/PM or a media button acts: the form stored, or
    // when it fails, the buttons put back to the entry's.
    bool StoreBeforeClick();
    // The current entry in every control.
    void ShowDay();
    // The start-up form: time, path, Skip Today, track and date, and the
    // entry's media kind.
    void ShowStart();
    // The AM/PM flag follows the time shown, so showing counts as no change.
    void ShowTimeAndTexts();

    // The CD controls at start: the drives and the disc's tracks, or the
    // controls locked (and said when drives are there but no disc answers).
    void InitCd();
    // CD Refresh pressed: the tracks counted again; a disc is chosen, no
    // disc is said and leaves a beep.
    void RefreshCd();

    // Run pressed: stops a running alarm, or arms the week with the form
    // stored first. A CD entry with no disc is said and becomes a beep,
    // and nothing is armed. True when the run was started or stopped.
    bool PressRun(CAlarmRun& run, CTime now);
    // Test pressed: Snooze while an armed alarm rings (or its file or CD has
    // just opened), else the test started or stopped.
    void PressTest(CAlarmRun& run);

    // The system's time zone changed: switchZone takes the new one, the
    // week keeps its local times and the armed alarm follows.
    void ZoneChanged(CAlarmRun& run, const std::function<void()>& switchZone);

    // The week as the form holds it now counts as saved.
    void MarkSaved();
    // Before quitting: the form stored, and a week changed since it was
    // saved saved or given up. False when quitting must not go on.
    bool ConfirmQuit();
    // ConfirmQuit, then the run ended: true when the window may end.
    bool Quit(CAlarmRun& run);
    // A key pressed in the window, taken by the rules of WindowKeyAction:
    // false when the window's own handling is to take it.
    bool PressKey(CAlarmRun& run, EWindowKey key, bool bOnPushButton, bool bRunOrTestMnemonic);

private:
    // The form as last read, with the entry's AM/PM flag.
    CEntryForm ReadEntry() const;
    // What Test sounds: the form's choice.
    CAlarmSound TestSound() const;

    CWeekEditor& m_editor;
    CFormView& m_view;
};

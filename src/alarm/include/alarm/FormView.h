#pragma once

#include "alarm/WeekEditor.h"

// The user's answer to "save the week first?".
enum class ESaveAnswer { Save, Discard, Cancel };

// What the week's form needs of the face that shows it: its controls read
// and written, and the questions and messages of editing the week.
class CFormView {
public:
    virtual ~CFormView() = default;

    // Reads and checks the controls into the face's values; false when a
    // field is out of range, which the face has said and given the focus.
    virtual bool ReadControls() = 0;
    // The values last read, as an entry; its AM/PM flag is not read.
    virtual CEntryForm FormEntry() const = 0;
    // Writes the face's values into the controls.
    virtual void WriteControls() = 0;
    // Takes the entry's time, path, Skip Today, track and date (and checks
    // its AM/PM button), without writing the other controls.
    virtual void TakeTimeAndTexts(const CEntryForm& form) = 0;
    // Takes the entry's media kind button, drive and beep frequency.
    virtual void TakeMediaChoices(const CEntryForm& form) = 0;
    // Checks the AM/PM and media kind buttons only, leaving what was typed.
    virtual void CheckChoices(bool bPM, int nMediaKind) = 0;
    // Checks the media kind's button and makes it the entry's.
    virtual void ChooseMediaKind(int nMediaKind) = 0;

    // "No CD or CDROM detected".
    virtual void SayNoCd() = 0;
    virtual ESaveAnswer AskSave() = 0;
    // Save As: false when nothing was saved.
    virtual bool SaveWeekAs() = 0;
};

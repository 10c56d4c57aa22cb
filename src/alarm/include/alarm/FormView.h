#pragma once

#include "alarm/WeekEditor.h"

// What is said of the CD drives: none answers at start ("Can't Detect
// Audio CD"), or a refresh found no audio disc ("No Audio CD Detected").
enum class ECdNotice { CantDetect, NoAudioCd };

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

    // Lists the CD drives found, the first selected: false for none.
    virtual bool ScanCdDrives() = 0;
    // The tracks on the disc in the current entry's drive, counted again.
    virtual int CountDayDriveTracks() = 0;
    // Lists nCount tracks, the first selected (an empty list for 0).
    virtual void ShowTracks(int nCount) = 0;
    virtual void LockCdControls(bool bLock) = 0;
    virtual void SayCd(ECdNotice notice) = 0;

    // "No CD or CDROM detected".
    virtual void SayNoCd() = 0;
    virtual ESaveAnswer AskSave() = 0;
    // "The alarm is set for …. Quit Dozemark and cancel it?": true for yes.
    virtual bool AskQuitWhileArmed() = 0;
    // Ends the window, as OK does (bOK) or as Cancel does.
    virtual void CloseWindow(bool bOK) = 0;
    // Save As: false when nothing was saved.
    virtual bool SaveWeekAs() = 0;
};

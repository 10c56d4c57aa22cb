#pragma once

#include "schedule/DayAlarm.h"

#include <optional>
#include <string>

// An entry as the form shows it, on the clock in use.
struct CEntryForm {
    int nHour = 0; // 0-23 on the 24-hour clock, 1-12 on the 12-hour one
    int nMinute = 0;
    bool bPM = false;         // the 12-hour clock's afternoon
    int nSkip = 0;            // Skip Today: 0, 1, or 2 for the third state only the program shows
    std::string strMediaFile; // the path's bytes
    int nMediaKind = MEDIA_BEEP;
    int nDrive = -1;
    int nTrack = -1;
    int nBeepFreq = 500;
};

// The fields of the form that can hold a value out of range.
enum class EFormField { Hour, Minute };

// The week being edited: seven entries, the one the form shows, the clock it
// is shown on, whether the current entry's drive holds a disc, and the week
// as last saved. It knows the rules of storing and showing an entry; the
// face parses the controls and shows what it is given.
class CWeekEditor {
public:
    // Seven default entries spread from now, today's shown.
    explicit CWeekEditor(CTime now);

    const CWeek& Week() const { return m_week; }
    // The run moves entries that have rung on a week (Keep armed).
    CWeek& Week() { return m_week; }
    int CurrentDay() const { return m_nDay; }
    const CDayAlarm& Current() const { return m_week[static_cast<std::size_t>(m_nDay)]; }

    bool Is24Hour() const { return m_b24Hour; }
    void Set24Hour(bool b24Hour) { m_b24Hour = b24Hour; }
    // The hours the form takes on the clock in use; 0 on the 12-hour clock
    // is read as 12.
    int MaxHour() const { return m_b24Hour ? 23 : 12; }
    static constexpr int kMaxMinute = 59;
    // The lowest and highest frequency of the beep, and its default.
    static constexpr int kMinBeepFreq = 37;
    static constexpr int kMaxBeepFreq = 15000;
    static constexpr int kDefaultBeepFreq = 500;

    // Stores the form into the current entry; when a field is out of range
    // nothing is stored and that field is returned.
    std::optional<EFormField> Store(const CEntryForm& form);
    // The current entry as the form shows it.
    CEntryForm Show() const;

    // Another entry shown; the day is wrapped into the week.
    void SelectDay(int nDay);
    // Every entry at now's minute, spread over the week from today; today's shown.
    void ResetToNow(CTime now);
    // A week read from a file: each entry to its own next date, today's shown.
    void Load(const CWeek& week, CTime now);

    // The current entry's parts that the form changes one at a time.
    void SetPM(bool bPM);
    void SetMediaKind(int nKind);
    void SetMediaFile(const std::string& strPath);
    void SetDrive(int nDrive);
    void SetTrack(int nTrack);

    // The tracks on the disc in the current entry's drive, as last counted.
    void SetCdTracks(int nTracks) { m_nCdTracks = nTracks; }
    bool HasCd() const { return m_nCdTracks > 0; }
    // Before arming: a CD entry with no disc to play becomes a beep, and
    // false says the user must be told.
    bool MakeReadyToArm();

    // The week's file text as it stands now, the form stored when given
    // (and valid), is what "saved" means from here on.
    void MarkSaved(const CEntryForm* pForm = nullptr);
    bool IsChangedSinceSaved() const;

private:
    CWeek m_week;
    int m_nDay = 0;
    bool m_b24Hour = false;
    int m_nCdTracks = 0;
    std::string m_strSaved;
};

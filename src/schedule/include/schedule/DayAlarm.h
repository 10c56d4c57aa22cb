#pragma once

#include "schedule/Time.h"

#include <array>
#include <string>

enum : int { MEDIA_LOCAL = 1, MEDIA_CD = 2, MEDIA_BEEP = 3 };

// A local time of day on the 24-hour clock.
struct CTimeOfDay {
    int nHour = 0;   // 0-23
    int nMinute = 0; // 0-59
    int nSecond = 0; // 0-59

    friend constexpr bool operator==(CTimeOfDay, CTimeOfDay) = default;
};

// One weekday's alarm entry.
class CDayAlarm {
public:
    // Every field at its default; the moment is the clock's reading.
    CDayAlarm() : CDayAlarm(CTime::Now()) {}
    explicit CDayAlarm(CTime now) { SetMoment(now); }

    // The entry rings at the moment, and its time of day is the moment's
    // local one.
    void SetMoment(CTime moment);
    // The entry's time of day becomes time, and it rings at that local time
    // on the given local date. Fields out of range carry over into the date
    // as in CTime's constructor (hour 25 is 01:00 the next day); a time
    // that a change of daylight saving skips there rings as CTime builds it
    // (02:30 at 03:30), while the entry keeps 02:30.
    void SetOnDate(int nYear, int nMonth, int nDay, CTimeOfDay time);
    // SetOnDate on the entry's own local date.
    void SetTimeOfDay(CTimeOfDay time);

    // The alarm moment (date and time of day): what rings.
    CTime m_time;
    // The local time of day as given, which the file says and which goes
    // with the entry to other dates; m_time's differs where a change of
    // daylight saving skips it. Both are set only through the members
    // above, so that they agree.
    CTimeOfDay m_timeOfDay;
    std::string m_strMediaFile; // local media file to open
    int m_nTrack = 0;           // zero-based CD track index
    int m_nMediaKind = MEDIA_BEEP;
    int m_nDrive = 0;      // zero-based index into the CD drive list, -1 for none
    int m_nSkip = 0;       // "Skip Today": skipped only when exactly 1
    int m_nPM = 0;         // the 12-hour form is PM: only when exactly 1
    int m_nBeepFreq = 500; // Hz
};

// The week: index = weekday, 0 = Sunday ... 6 = Saturday.
using CWeek = std::array<CDayAlarm, 7>;

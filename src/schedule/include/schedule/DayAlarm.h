#pragma once

#include "schedule/Time.h"

#include <array>
#include <string>

enum : int { MEDIA_LOCAL = 1, MEDIA_CD = 2, MEDIA_BEEP = 3 };

// One weekday's alarm entry.
class CDayAlarm {
public:
    // Every field at its default; the moment is the clock's reading.
    CDayAlarm() : m_time(CTime::Now()) {}
    explicit CDayAlarm(CTime now) : m_time(now) {}

    CTime m_time;               // the alarm moment (date and time of day)
    std::string m_strMediaFile; // local media file to open
    int m_nTrack = 0;           // zero-based CD track index
    int m_nMediaKind = MEDIA_BEEP;
    int m_nDrive = 0;           // zero-based index into the CD drive list, -1 for none
    int m_bSkip = 0;            // "Skip Today": skipped only when exactly 1
    int m_bPM = 0;              // PM flag of the 12-hour form of m_time
    int m_nBeepFreq = 500;      // Hz
};

// The week: index = weekday, 0 = Sunday ... 6 = Saturday.
using CWeek = std::array<CDayAlarm, 7>;

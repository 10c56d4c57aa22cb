#pragma once

#include "schedule/DayAlarm.h"

#include <string>

// What an alarm or a test sounds: taken from the armed entry when Run arms,
// from the form when Test is pressed, and kept for the whole ringing.
struct CAlarmSound {
    int nMediaKind = MEDIA_BEEP;
    int nBeepFreq = 500;      // Hz
    std::string strMediaFile; // the path's bytes
    int nDrive = -1;          // index into the CD drive list
    int nTrack = 0;           // zero-based CD track

    bool IsBeep() const { return nMediaKind == MEDIA_BEEP; }
    // A file or a CD track, which the opener opens.
    bool IsMedia() const { return nMediaKind == MEDIA_LOCAL || nMediaKind == MEDIA_CD; }
};

inline CAlarmSound SoundOf(const CDayAlarm& day)
{
    return {day.m_nMediaKind, day.m_nBeepFreq, day.m_strMediaFile, day.m_nDrive, day.m_nTrack};
}

#pragma once

#include "alarm/StoreCause.h"
#include "schedule/DayAlarm.h"
#include "schedule/ScheduleFile.h"

#include <cstddef>
#include <string>

// A failed load: its cause and, for the file's own faults, ReadSchedule's
// account of them (for BadValue the value and its line).
struct CStoreFault {
    EStoreCause cause = EStoreCause::None;
    CScheduleFault value;
};

// Saving and loading the week as a schedule file on disk, on the system's
// own reading and writing of a file's bytes. Paths are as the system names
// files: on POSIX the name's bytes, on Windows UTF-8.
class CScheduleStore {
public:
    // The largest file ReadFile reads.
    static constexpr std::size_t kMaxFileSize = kMaxScheduleFileSize;

    virtual ~CScheduleStore() = default;

    // Writes the week's text with WriteFile. Refuses with BadPath, writing
    // nothing, a week holding a line break in a media path (see
    // FirstDayWithLineBreak).
    EStoreCause Save(const std::string& strPath, const CWeek& week);

    // Reads the file into a copy of the week and applies it only when the
    // whole read succeeded; a failed load leaves the week unchanged. Reads
    // as ReadFile does, and refuses an empty file with Empty, bytes that are
    // no week with NotSchedule and a file holding a value out of range with
    // BadValue (see ReadSchedule).
    CStoreFault Load(const std::string& strPath, CWeek& week, CTime loadMoment);

    // Writes data atomically: into a temporary file beside the target,
    // flushed to disk and then put in its place, so that a failed or
    // interrupted write leaves an existing file as it was.
    virtual EStoreCause WriteFile(const std::string& strPath, const std::string& data) = 0;

    // Reads the whole file into data. Never blocks: refuses with IsFolder a
    // folder, with NotRegular anything else but a regular file (a device, a
    // pipe) and with TooLarge a file over kMaxFileSize.
    virtual EStoreCause ReadFile(const std::string& strPath, std::string& data) = 0;
};

#pragma once

#include "alarm/StoreCause.h"
#include "schedule/DayAlarm.h"
#include "schedule/ScheduleFile.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

// A failed load: its cause and, for BadValue, the value and its line.
struct CStoreFault {
    EStoreCause cause = EStoreCause::None;
    CScheduleFault value;
};

// Saving and loading the week as a schedule file on disk.
namespace ScheduleStore {

// The largest file Load reads.
constexpr std::size_t kMaxFileSize = kMaxScheduleFileSize;

// Writes the week's text with WriteFile. Refuses with BadPath, writing
// nothing, a week holding a line break in a media path (see
// FirstDayWithLineBreak).
EStoreCause Save(const QString& strPath, const CWeek& week);

// Reads the file into a copy of the week and applies it only when the whole
// read succeeded; a failed load leaves the week unchanged. Reads as ReadFile
// does, and refuses with BadValue a file holding a value out of range (see
// ReadSchedule).
CStoreFault Load(const QString& strPath, CWeek& week, CTime loadMoment);

// The 63 lines of the week's file in text: None, else BadPath for a week
// holding a line break in a media path, or Unknown.
EStoreCause WeekText(const CWeek& week, std::string& text);

// Writes data atomically: into a temporary file beside the target, flushed
// to disk and then renamed over it, so that a failed or interrupted write
// leaves an existing file as it was. A symbolic link is followed to its
// final target, which is the file replaced (a dangling link's target is
// created), so the link stays a link. A replaced file keeps its permissions
// and owner; a new one gets 0666 less the umask.
//
// Refuses with AccessDenied, writing nothing: a target that is not a
// regular file, that has no write permission bit at all (root included) or
// that the user may not write; and a link in a world-writable sticky folder
// (such as /tmp) owned neither by the user nor by the folder's owner, at any
// hop of a chain, as the kernel's protected_symlinks does: another user's
// link there must not redirect the write onto one of the user's files.
//
// Temporary files are named ".dozemark-<pid>-XXXXXX"; each write removes
// those in the folder whose process no longer runs, left by a crash.
EStoreCause WriteFile(const QString& strPath, const std::string& data);

// Reads the whole file into data. Never blocks: refuses with IsFolder a
// folder, with NotRegular anything else but a regular file (a device, a
// FIFO, a socket) and with TooLarge a file over kMaxFileSize.
EStoreCause ReadFile(const QString& strPath, std::string& data);

// The bytes of a file name in the file system. The name's text is UTF-8,
// except that U+DC80..U+DCFF, where not the low half of a surrogate pair,
// each stand for the byte 0x80..0xFF (the code less 0xDC00) that was not
// valid UTF-8 in the name read from the system, as ParseCommandLine reads
// it; so such a name comes back byte for byte. Every file name the store
// opens goes through this.
std::string FileNameBytes(const QString& strPath);


} // namespace ScheduleStore

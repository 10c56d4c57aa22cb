#pragma once

#include "schedule/DayAlarm.h"

#include <QString>

#include <cstddef>
#include <optional>

// Saving and loading the week as a schedule file on disk. Both return 0 on
// success, else the cause of the failure, numbered like the file-error
// texts of the string table (1 generic, 2 not found, 3 bad path, 4 too many
// open files, 5 access denied, 10 hardware I/O, 13 disk full, ...), or
// kTooLarge.
namespace ScheduleStore {

// The largest file Load reads; a week's file takes a few hundred bytes.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

// Load's cause for a file over kMaxFileSize; its text is TooLargeText's.
constexpr int kTooLarge = 15;

// Writes the week atomically: into a temporary file beside the target,
// flushed to disk and then renamed over it, so that a failed or interrupted
// save leaves an existing file as it was. A symbolic link is followed to its
// final target, which is the file replaced (a dangling link's target is
// created), so the link stays a link. A replaced file keeps its permissions
// and owner; a new one gets 0666 less the umask.
//
// Refuses, writing nothing: with 3 a week holding a line break in a media
// path (see FirstDayWithLineBreak); with 5 a target that is not a regular
// file, that has no write permission bit at all (root included) or that
// the user may not write.
//
// Temporary files are named ".dozemark-<pid>-XXXXXX"; each save removes
// those in the folder whose process no longer runs, left by a crash.
int Save(const QString& strPath, const CWeek& week);

// Reads the file into a copy of the week and applies it only when the whole
// read succeeded; a failed load leaves the week unchanged. Never blocks:
// refuses with 5 anything but a regular file (a folder, a device, a FIFO)
// and with kTooLarge a file over kMaxFileSize.
int Load(const QString& strPath, CWeek& week, CTime loadMoment);

// The weekday (0 = Sunday) of the first entry whose media path holds a CR
// or LF, which the line-based file cannot store; none when no entry does.
std::optional<int> FirstDayWithLineBreak(const CWeek& week);

// "<path> is too large to be a schedule file."
QString TooLargeText(const QString& strPath);

// The file-error text of a cause with the path in place of %1.
QString ErrorText(int nCause, const QString& strPath);

} // namespace ScheduleStore

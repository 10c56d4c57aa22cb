#pragma once

#include "schedule/DayAlarm.h"
#include "schedule/ScheduleFile.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

// Saving and loading the week as a schedule file on disk. What returns an
// int returns 0 on success, else the cause of the failure, numbered like
// the file-error texts of the string table (1 generic, 2 not found, 3 bad
// path, 4 too many open files, 5 access denied, 10 hardware I/O, 13 disk
// full, ...), or kTooLarge.
namespace ScheduleStore {

// The largest file Load reads; a week's file takes a few hundred bytes.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

// Load's cause for a file over kMaxFileSize; its text is TooLargeText's.
constexpr int kTooLarge = 15;
// Load's causes for a folder, for anything else that is not a regular file
// (a FIFO, a device, a socket) and for a file holding a value out of range.
constexpr int kIsFolder = 16;
constexpr int kNotRegular = 17;
constexpr int kBadValue = 18;

// Writes the week's text with WriteFile. Refuses with 3, writing nothing, a
// week holding a line break in a media path (see FirstDayWithLineBreak).
int Save(const QString& strPath, const CWeek& week);

// Reads the file into a copy of the week and applies it only when the whole
// read succeeded; a failed load leaves the week unchanged. Reads as ReadFile
// does, and refuses with kBadValue a file holding a value out of range (see
// ReadSchedule). On failure pstrError, when given, gets the text to show:
// FaultText for kBadValue, else ErrorText.
int Load(const QString& strPath, CWeek& week, CTime loadMoment, QString* pstrError = nullptr);

// The 63 lines of the week's file in text: 0, else 3 for a week holding a
// line break in a media path, or 1.
int WeekText(const CWeek& week, std::string& text);

// Writes data atomically: into a temporary file beside the target, flushed
// to disk and then renamed over it, so that a failed or interrupted write
// leaves an existing file as it was. A symbolic link is followed to its
// final target, which is the file replaced (a dangling link's target is
// created), so the link stays a link. A replaced file keeps its permissions
// and owner; a new one gets 0666 less the umask.
//
// Refuses with 5, writing nothing: a target that is not a regular file,
// that has no write permission bit at all (root included) or that the user
// may not write; and a link in a world-writable sticky folder (such as
// /tmp) owned neither by the user nor by the folder's owner, at any hop of
// a chain, as the kernel's protected_symlinks does: another user's link
// there must not redirect the write onto one of the user's files.
//
// Temporary files are named ".dozemark-<pid>-XXXXXX"; each write removes
// those in the folder whose process no longer runs, left by a crash.
int WriteFile(const QString& strPath, const std::string& data);

// Reads the whole file into data. Never blocks: refuses with kIsFolder a
// folder, with kNotRegular anything else but a regular file (a device, a
// FIFO, a socket) and with kTooLarge a file over kMaxFileSize.
int ReadFile(const QString& strPath, std::string& data);

// The bytes of a file name in the file system. The name's text is UTF-8,
// except that U+DC80..U+DCFF, where not the low half of a surrogate pair,
// each stand for the byte 0x80..0xFF (the code less 0xDC00) that was not
// valid UTF-8 in the name read from the system, as ParseCommandLine reads
// it; so such a name comes back byte for byte. Every file name the store
// opens goes through this.
std::string FileNameBytes(const QString& strPath);

// The weekday (0 = Sunday) of the first entry whose media path holds a CR
// or LF, which the line-based file cannot store; none when no entry does.
std::optional<int> FirstDayWithLineBreak(const CWeek& week);

// "<path> is too large to be a schedule file."
QString TooLargeText(const QString& strPath);

// The file-error text of a cause with the path in place of %1.
QString ErrorText(int nCause, const QString& strPath);

// "<file name>, line <n>: <value> is not an hour (0–23)." and the like.
QString FaultText(const CScheduleFault& fault, const QString& strPath);

} // namespace ScheduleStore

#pragma once

#include "schedule/DayAlarm.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

// The largest schedule file a program reads; a week's file takes a few
// hundred bytes, so anything larger is refused before it is read.
constexpr std::size_t kMaxScheduleFileSize = std::size_t{1} << 20;

// The schedule file: seven blocks of nine lines, Sunday first, each line
// ended by CR LF, no header and no dates:
//   1  time of day as "%H %M %S"     5  m_nDrive
//   2  m_strMediaFile                6  m_nSkip
//   3  m_nTrack                      7  m_nPM
//   4  m_nMediaKind                  8  m_nBeepFreq
//   9  31 equals signs

// Writes the 63 lines of the week, numbers in the classic locale whatever the
// global one; the stream's own locale is left as it was. False when the
// stream failed.
bool WriteSchedule(std::ostream& out, const CWeek& week);

// The first day (0 for Sunday) whose media path holds a line break, which
// would shift every line after it in the file; nothing when none does.
std::optional<int> FirstDayWithLineBreak(const CWeek& week);

// The week's file text as WriteSchedule writes it; nothing for a week with a
// line break in a media path (see FirstDayWithLineBreak).
std::optional<std::string> ScheduleText(const CWeek& week);

// A field whose value the reader checks.
enum class EScheduleField { Hour, Minute, Second, Track, MediaKind, Drive, BeepFreq };

// Why the reader refused a file.
enum class EScheduleFault {
    ReadError,  // the stream failed other than at its end
    Empty,      // not one byte
    NotAWeek,   // a line missing, or one that does not hold what it must
    OutOfRange, // a number out of its field's range
};

// Why a file was refused, and where.
struct CScheduleFault {
    EScheduleFault kind = EScheduleFault::ReadError;
    int nLine = 0;                               // 1-based line of the file: the one missing or at fault
    EScheduleField field = EScheduleField::Hour; // OutOfRange: the field
    std::string strValue;                        // OutOfRange: the number as written, sign and digits
};

// Reads a whole week, 63 lines, into the week, Sunday first; fields are
// found by their line alone. Lines end at LF, with an optional CR before it,
// and may be of any length; text after the last LF is no line.
//
// Line 1 gives hour, minute and second, and the entry's moment becomes that
// local time on the next date, loadMoment's included, that falls on the
// entry's weekday, as SpreadWeekFromNow(loadMoment) dates it. Line 2 is the
// path as it stands, possibly empty. Lines 3-8 are read as "%d" reads: white
// space, an optional sign, digits, the rest ignored. Line 9 is ignored, as
// is everything after line 63; the last entry's line 9 may be missing.
//
// A file holds a week only when every entry is complete: a line 1 that does
// not begin with three numbers, a line 3-8 that does not begin with one, or
// a line missing before the last entry's line 8 refuses the file as
// NotAWeek at that line (Empty when the stream holds nothing at all). Every
// file that WriteSchedule writes is a week.
//
// A number read must lie in its field's range: hour 0-23, minute and second
// 0-59, track and drive -1 or more (-1 is what the window stores for none),
// media kind 1-3, beep frequency 37-15000. Skip and PM are taken as they
// are. The first value out of range refuses the file as OutOfRange.
//
// A read error other than the stream's end refuses it as ReadError. On a
// refusal the fault, when asked for, tells why and where, and the entries
// read before hold their new values: read into a copy.
bool ReadSchedule(std::istream& in, CWeek& week, CTime loadMoment, CScheduleFault* pFault = nullptr);

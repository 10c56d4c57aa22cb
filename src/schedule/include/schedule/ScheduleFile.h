#pragma once

#include "schedule/DayAlarm.h"

#include <iosfwd>

// The schedule file: seven blocks of nine lines, Sunday first, each line
// ended by CR LF, no header and no dates:
//   1  time of day as "%H %M %S"     5  m_nDrive
//   2  m_strMediaFile                6  m_bSkip
//   3  m_nTrack                      7  m_bPM
//   4  m_nMediaKind                  8  m_nBeepFreq
//   9  31 equals signs

// Writes the 63 lines of the week, numbers in the classic locale whatever the
// global one; the stream's own locale is left as it was. False when the
// stream failed.
bool WriteSchedule(std::ostream& out, const CWeek& week);

// Reads 63 lines into the week, Sunday first; fields are found by their line
// alone. Lines end at LF, with an optional CR before it, and may be of any
// length; once the stream is exhausted every further line reads as empty.
//
// Line 1 gives hour, minute and second, and the entry's moment becomes that
// time on the local date of loadMoment (out-of-range values carry over). A
// line 1 with fewer than three numbers keeps the entry's own time of day,
// also dated with loadMoment's date: no moment is built from values that
// were not read. Line 2 is the path as it stands (empty when missing). Lines
// 3-8 are read as "%d" reads: white space, an optional sign, digits, the rest
// ignored; a line that does not begin with a number leaves its field as it
// was. Line 9 is ignored, as is everything after line 63.
//
// False when the stream reported an error other than its end; the entries
// read before the error hold their new values.
bool ReadSchedule(std::istream& in, CWeek& week, CTime loadMoment);

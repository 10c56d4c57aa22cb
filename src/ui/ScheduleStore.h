#pragma once

#include "schedule/DayAlarm.h"

#include <QString>

// Saving and loading the week as a schedule file on disk. Both return 0 on
// success, else the cause of the failure, numbered like the file-error
// texts of the string table (1 generic, 2 not found, 3 bad path, 4 too many
// open files, 5 access denied, 10 hardware I/O, 13 disk full, ...).
namespace ScheduleStore {

// Writes the week atomically: into a temporary file in the same folder,
// flushed to disk and then renamed over the target, so that a failed or
// interrupted save leaves an existing file as it was.
int Save(const QString& strPath, const CWeek& week);

// Reads the file into a copy of the week and applies it only when the whole
// read succeeded; a failed load leaves the week unchanged.
int Load(const QString& strPath, CWeek& week, CTime loadMoment);

// The file-error text of a cause with the path in place of %1.
QString ErrorText(int nCause, const QString& strPath);

} // namespace ScheduleStore

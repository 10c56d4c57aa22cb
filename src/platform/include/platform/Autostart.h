#pragma once

#include <QString>

// The desktop entry that starts Dozemark at login, armed and in the
// notification area, with a schedule file:
// $XDG_CONFIG_HOME/autostart/dozemark.desktop, or ~/.config/autostart/...
// when XDG_CONFIG_HOME is unset, empty or not an absolute path.

QString AutostartEntryPath();

// The entry's text. Exec runs strProgram with --run, --minimized and the
// schedule file (made absolute), each quoted so that the desktop hands them
// over exactly as they are.
QString AutostartEntryText(const QString& strProgram, const QString& strScheduleFile);

// Writes the entry, creating its folder; the file is replaced in one step,
// so a failed write leaves the previous entry as it was. False on failure.
bool WriteAutostartEntry(const QString& strProgram, const QString& strScheduleFile);

// True when no entry is left, including when there was none.
bool RemoveAutostartEntry();

bool AutostartEntryExists();

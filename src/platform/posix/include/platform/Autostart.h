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
// so a failed write leaves the previous entry as it was. False on failure,
// with why in *pError (when given). Refuses, writing nothing, a schedule
// file whose name is not Unicode text, such as a name read from the system
// with bytes that are not UTF-8 (held as lone surrogates): the entry is
// UTF-8 and could not name it.
bool WriteAutostartEntry(const QString& strProgram, const QString& strScheduleFile, QString* pError = nullptr);

// True when no entry is left, including when there was none.
bool RemoveAutostartEntry();

bool AutostartEntryExists();

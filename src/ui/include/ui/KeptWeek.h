#pragma once

#include "schedule/DayAlarm.h"

#include <QString>

#include <optional>

// The copy of the week that Run armed last, kept with the schedule file it
// came from, so that the armed week can be found again after the program
// ends. Kept in $XDG_STATE_HOME/dozemark/armed-week.dzm (~/.local/state
// when XDG_STATE_HOME is unset, empty or not absolute): a schedule file
// whose 63 lines are followed by the moment it was kept, the source file's
// name and a SHA-256 sum of all that, which the schedule reader ignores.

// A week read back by LoadKeptWeek.
struct CKeptWeek {
    // Each entry at its time of day on the local date of m_keptAt, as the
    // schedule reader dates what it reads.
    CWeek m_week;
    CTime m_keptAt;
};

QString KeptWeekPath();

// Replaces the kept copy, atomically as ScheduleStore::WriteFile writes,
// creating the folder (0700) when missing. strSourceFile is made absolute
// and clean; empty stands for a week that came from no file. False with the
// file-error text in *pError (when given) on failure, leaving the previous
// copy as it was.
bool KeepArmedWeek(const CWeek& week, const QString& strSourceFile, CTime keptAt, QString* pError);

// The kept week when it came from strSourceFile (compared absolute and
// clean; empty finds a week kept from no file). Nothing when there is no
// copy, it cannot be read, its sum does not match or it came from another
// file.
std::optional<CKeptWeek> LoadKeptWeek(const QString& strSourceFile);

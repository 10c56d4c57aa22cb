#pragma once

#include "platform/KeptWeek.h"

// The kept week in $XDG_STATE_HOME/dozemark/armed-week.dzm (~/.local/state
// when XDG_STATE_HOME is unset, empty or not absolute): a schedule file
// whose 63 lines are followed by the moment it was kept, the source file's
// name and a SHA-256 sum of all that, which the schedule reader ignores.
// Written as ScheduleStore::WriteFile writes, its folder made (0700) when
// missing. Source files are compared absolute and clean; a copy whose sum
// does not match is none.
class CKeptWeekFile : public CWeekKeeper {
public:
    EStoreCause Keep(const CWeek& week, const QString& strSourceFile, CTime keptAt) override;
    std::optional<CKeptWeek> Load(const QString& strSourceFile) override;
    QString Path() override;
};

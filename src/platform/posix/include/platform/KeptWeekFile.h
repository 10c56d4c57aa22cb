#pragma once

#include "alarm/WeekKeeper.h"

#include <QString>

// The kept week in $XDG_STATE_HOME/dozemark/armed-week.dzm (~/.local/state
// when XDG_STATE_HOME is unset, empty or not absolute), in the text of
// KeptWeekText. Written as CScheduleFileStore writes, its folder made
// (0700) when missing. Source files are the names' bytes, compared absolute
// (against the working folder) and clean.
class CKeptWeekFile : public CWeekKeeper {
public:
    EStoreCause Keep(const CWeek& week, const std::string& strSourceFile, CTime keptAt,
                     std::optional<CTime> armedFor) override;
    std::optional<CKeptWeek> Load(const std::string& strSourceFile) override;
    std::string Path() override;

private:
    static QString FilePath();
};

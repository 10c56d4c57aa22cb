#pragma once

#include "alarm/WeekKeeper.h"

// The kept week in %APPDATA%\Dozemark\armed-week.dzm, in the text of
// KeptWeekText, written as CWinScheduleFile writes, its folder made when
// missing. Source files are compared by their full path.
class CWinKeptWeek : public CWeekKeeper {
public:
    EStoreCause Keep(const CWeek& week, const std::string& strSourceFile, CTime keptAt,
                     std::optional<CTime> armedFor) override;
    std::optional<CKeptWeek> Load(const std::string& strSourceFile) override;
    std::string Path() override;
};

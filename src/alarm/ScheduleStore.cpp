/*
 * Saves a week as schedule text and loads it back, through WriteFile and ReadFile, reporting each
 * failure as a cause.
 */
#include "alarm/ScheduleStore.h"

#include <sstream>

EStoreCause CScheduleStore::Save(const std::string& strPath, const CWeek& week)
{
    if (FirstDayWithLineBreak(week))
        return EStoreCause::BadPath;
    const std::optional<std::string> text = ScheduleText(week);
    if (!text)
        return EStoreCause::Unknown;
    return WriteFile(strPath, *text);
}

CStoreFault CScheduleStore::Load(const std::string& strPath, CWeek& week, CTime loadMoment)
{
    std::string data;
    if (const EStoreCause cause = ReadFile(strPath, data); cause != EStoreCause::None)
        return {cause, {}};
    // Reading goes into a copy, so a file that fails halfway leaves the caller's week as it was.
    CWeek copy = week;
    std::istringstream in(data);
    CScheduleFault fault;
    if (!ReadSchedule(in, copy, loadMoment, &fault))
        return {StoreCauseOf(fault), fault};
    week = copy;
    return {};
}

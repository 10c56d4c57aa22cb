/*
 * Carries a week's local dates and times across a change of time zone.
 */
#include "schedule/ZoneChange.h"

#include <array>

void RebuildWeekInNewZone(CWeek& week, const std::function<void()>& switchZone)
{
    std::array<CLocalFields, 7> dates;
    for (std::size_t i = 0; i < week.size(); ++i)
        dates[i] = week[i].m_time.GetLocalFields();
    // After this call the old moments may read as other dates.
    switchZone();
    for (std::size_t i = 0; i < week.size(); ++i) {
        const CLocalFields& d = dates[i];
        week[i].SetOnDate(d.nYear, d.nMonth, d.nDay, week[i].m_timeOfDay);
    }
}

#include "schedule/ZoneChange.h"

#include <array>

void RebuildWeekInNewZone(CWeek& week, const std::function<void()>& switchZone)
{
    std::array<CLocalFields, 7> fields;
    for (std::size_t i = 0; i < week.size(); ++i)
        fields[i] = week[i].m_time.GetLocalFields();
    switchZone();
    for (std::size_t i = 0; i < week.size(); ++i) {
        const CLocalFields& f = fields[i];
        week[i].m_time = CTime(f.nYear, f.nMonth, f.nDay, f.nHour, f.nMinute, f.nSecond);
    }
}

#include "schedule/Week.h"

CWeek MakeWeek(CTime now)
{
    return CWeek{CDayAlarm(now), CDayAlarm(now), CDayAlarm(now), CDayAlarm(now),
                 CDayAlarm(now), CDayAlarm(now), CDayAlarm(now)};
}

int SpreadWeekFromNow(CWeek& week, CTime now)
{
    const int w = now.GetLocalFields().nDayOfWeek;
    for (int i = 0; i < 7; ++i) {
        const int d = i < w ? i - w + 7 : i - w;
        week[static_cast<std::size_t>(i)].m_time = week[static_cast<std::size_t>(i)].m_time + CTimeSpan(d * 86400LL);
    }
    return w;
}

#pragma once

#include "schedule/DayAlarm.h"

#include <gtest/gtest.h>

#include <string>

// A week whose every field differs from day to day and from the defaults.
inline CWeek VariedWeek(CWeek week)
{
    for (int i = 0; i < 7; ++i) {
        CDayAlarm& day = week[static_cast<std::size_t>(i)];
        day.SetMoment(CTime(2026, 12, 13 + i, 5 + i, 10 + i, 20 + i));
        day.m_strMediaFile = "/music/day " + std::to_string(i) + ".ogg";
        day.m_nTrack = i + 2;
        day.m_nMediaKind = i % 2 == 0 ? MEDIA_LOCAL : MEDIA_CD;
        day.m_nDrive = i - 1;
        day.m_nSkip = i % 2;
        day.m_nPM = 1 - i % 2;
        day.m_nBeepFreq = 700 + i;
    }
    return week;
}

// What the reader gives back of a kept week: every field, each moment at
// its time of day on the next date of its weekday from the day the week was
// kept, that day included.
inline void ExpectKeptWeek(const CWeek& week, const CWeek& expected, CTime keptAt)
{
    const CLocalFields on = keptAt.GetLocalFields();
    for (std::size_t i = 0; i < week.size(); ++i) {
        SCOPED_TRACE("day " + std::to_string(i));
        const CLocalFields at = expected[i].m_time.GetLocalFields();
        const int nDays = (static_cast<int>(i) - on.nDayOfWeek + 7) % 7;
        EXPECT_EQ(week[i].m_time, CTime(on.nYear, on.nMonth, on.nDay + nDays, at.nHour, at.nMinute, at.nSecond));
        EXPECT_EQ(week[i].m_strMediaFile, expected[i].m_strMediaFile);
        EXPECT_EQ(week[i].m_nTrack, expected[i].m_nTrack);
        EXPECT_EQ(week[i].m_nMediaKind, expected[i].m_nMediaKind);
        EXPECT_EQ(week[i].m_nDrive, expected[i].m_nDrive);
        EXPECT_EQ(week[i].m_nSkip, expected[i].m_nSkip);
        EXPECT_EQ(week[i].m_nPM, expected[i].m_nPM);
        EXPECT_EQ(week[i].m_nBeepFreq, expected[i].m_nBeepFreq);
    }
}

#include "../schedule/ScopedTimeZone.h"
#include "alarm/KeptWeekText.h"
#include "schedule/ScheduleFile.h"
#include "schedule/Week.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace {

// A week whose every field differs from day to day and from the defaults,
// kept on Thursday 2026-12-17 22:30:05 in Berlin.
struct KeptWeekTextTest : ::testing::Test {
    KeptWeekTextTest()
    {
        for (int i = 0; i < 7; ++i) {
            CDayAlarm& day = m_week[static_cast<std::size_t>(i)];
            day.m_time = CTime(2026, 12, 13 + i, 5 + i, 10 + i, 20 + i);
            day.m_strMediaFile = "/music/day " + std::to_string(i) + ".ogg";
            day.m_nTrack = i + 2;
            day.m_nMediaKind = i % 2 == 0 ? MEDIA_LOCAL : MEDIA_CD;
            day.m_nDrive = i - 1;
            day.m_bSkip = i % 2;
            day.m_bPM = 1 - i % 2;
            day.m_nBeepFreq = 700 + i;
        }
    }

    std::string Kept(const std::string& strSource = "/home/me/week.dzm") const
    {
        const std::optional<std::string> text = KeptWeekText(m_week, strSource, m_keptAt);
        EXPECT_TRUE(text.has_value());
        return text.value_or("");
    }

    // Each entry comes back at its time of day on the date it was kept.
    void ExpectTheWeek(const CKeptWeek& kept) const
    {
        EXPECT_EQ(kept.m_keptAt, m_keptAt);
        for (std::size_t i = 0; i < m_week.size(); ++i) {
            SCOPED_TRACE("day " + std::to_string(i));
            const CLocalFields at = m_week[i].m_time.GetLocalFields();
            EXPECT_EQ(kept.m_week[i].m_time, CTime(2026, 12, 17, at.nHour, at.nMinute, at.nSecond));
            EXPECT_EQ(kept.m_week[i].m_strMediaFile, m_week[i].m_strMediaFile);
            EXPECT_EQ(kept.m_week[i].m_nTrack, m_week[i].m_nTrack);
            EXPECT_EQ(kept.m_week[i].m_nMediaKind, m_week[i].m_nMediaKind);
            EXPECT_EQ(kept.m_week[i].m_nDrive, m_week[i].m_nDrive);
            EXPECT_EQ(kept.m_week[i].m_bSkip, m_week[i].m_bSkip);
            EXPECT_EQ(kept.m_week[i].m_bPM, m_week[i].m_bPM);
            EXPECT_EQ(kept.m_week[i].m_nBeepFreq, m_week[i].m_nBeepFreq);
        }
    }

    ScopedTimeZone m_tz{"Europe/Berlin"};
    CWeek m_week = MakeWeek(CTime(2026, 12, 13, 0, 0, 0));
    const CTime m_keptAt{2026, 12, 17, 22, 30, 5};
};

TEST_F(KeptWeekTextTest, IsTheScheduleFileThenTheTrailerAsCopiesAlreadyKeptHoldIt)
{
    std::ostringstream week;
    ASSERT_TRUE(WriteSchedule(week, m_week));
    // The sum of the copy as earlier versions wrote it, so their copies still load.
    EXPECT_EQ(Kept(), week.str() + "kept 1797543005\r\nsource 17\r\n/home/me/week.dzm\r\n"
                          "sha256 081d45804551473fc138cad9348e419babf98ca90630db8f57c1c3bb1ac10ff4\r\n");
}

TEST_F(KeptWeekTextTest, RoundTripGivesTheWeekBackForTheSameSourceOnly)
{
    const std::string strNotUtf8 = "/home/me/bad\xff.dzm";
    for (const std::string& strSource : {std::string("/home/me/week.dzm"), strNotUtf8, std::string()}) {
        SCOPED_TRACE(strSource);
        const std::string text = Kept(strSource);
        const std::optional<CKeptWeek> kept = ReadKeptWeek(text, strSource);
        ASSERT_TRUE(kept.has_value());
        ExpectTheWeek(*kept);
        for (const std::string& strOther : {std::string("/home/me/other.dzm"), std::string("/home/me/week.dzm.bak"),
                                            std::string("/home/me/Week.dzm"), std::string("/home/me/bad\xef\xbf\xbd.dzm"),
                                            std::string()}) {
            if (strOther != strSource) {
                EXPECT_FALSE(ReadKeptWeek(text, strOther).has_value()) << strOther;
            }
        }
    }
}

TEST_F(KeptWeekTextTest, AnyFlippedByteOrCutGivesNothing)
{
    const std::string text = Kept();
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string bad = text;
        bad[i] = static_cast<char>(bad[i] ^ 0x01);
        EXPECT_FALSE(ReadKeptWeek(bad, "/home/me/week.dzm").has_value()) << "byte " << i;
    }
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(ReadKeptWeek(text.substr(0, n), "/home/me/week.dzm").has_value()) << "cut to " << n;
    EXPECT_FALSE(ReadKeptWeek(text + "\r\n", "/home/me/week.dzm").has_value()) << "a line more";
}

TEST_F(KeptWeekTextTest, AMediaPathWithALineBreakCannotBeKept)
{
    for (const char* pszPath : {"/music/two\nlines.ogg", "/music/cr\r.ogg"}) {
        m_week[4].m_strMediaFile = pszPath;
        EXPECT_FALSE(KeptWeekText(m_week, "/home/me/week.dzm", m_keptAt).has_value()) << pszPath;
    }
}

} // namespace

#include "../schedule/ScopedTimeZone.h"
#include "VariedWeek.h"
#include "alarm/KeptWeekText.h"
#include "schedule/ScheduleFile.h"
#include "schedule/Week.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace {

// A varied week kept on Thursday 2026-12-17 22:30:05 in Berlin.
struct KeptWeekTextTest : ::testing::Test {
    std::string Kept(const std::string& strSource = "/home/me/week.dzm") const
    {
        const std::optional<std::string> text = KeptWeekText(m_week, strSource, m_keptAt);
        EXPECT_TRUE(text.has_value());
        return text.value_or("");
    }

    // Must stay the first member: members are built in order, and the two below turn local dates
    // into moments using this zone.
    ScopedTimeZone m_tz{"Europe/Berlin"};
    CWeek m_week = VariedWeek(MakeWeek(CTime(2026, 12, 13, 0, 0, 0)));
    const CTime m_keptAt{2026, 12, 17, 22, 30, 5};
};

TEST_F(KeptWeekTextTest, IsTheScheduleFileThenTheTrailerAsCopiesAlreadyKeptHoldIt)
{
    std::ostringstream week;
    ASSERT_TRUE(WriteSchedule(week, m_week));
    // The sum of the copy as earlier versions wrote it, so their copies still load.
    EXPECT_EQ(Kept(), week.str()
                          + "kept 1797543005\r\nsource 17\r\n/home/me/week.dzm\r\n"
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
        EXPECT_EQ(kept->m_keptAt, m_keptAt);
        ExpectKeptWeek(kept->m_week, m_week, m_keptAt);
        for (const std::string& strOther :
             {std::string("/home/me/other.dzm"), std::string("/home/me/week.dzm.bak"), std::string("/home/me/Week.dzm"),
              std::string("/home/me/bad\xef\xbf\xbd.dzm"), std::string()}) {
            if (strOther != strSource) {
                EXPECT_FALSE(ReadKeptWeek(text, strOther).has_value()) << strOther;
            }
        }
    }
}

// While an alarm is armed the copy says for when, on a line of its own
// that copies kept before it existed lack: they read as armed for nothing.
TEST_F(KeptWeekTextTest, TheArmedMomentRoundTripsAndOldCopiesReadAsNotArmed)
{
    const CTime armedFor(2026, 12, 18, 7, 0, 0);
    const std::string text = KeptWeekText(m_week, "/home/me/week.dzm", m_keptAt, armedFor).value_or("");
    EXPECT_NE(text.find("kept 1797543005\r\narmed " + std::to_string(armedFor.GetTime()) + "\r\nsource 17\r\n"),
              std::string::npos);
    const std::optional<CKeptWeek> kept = ReadKeptWeek(text, "/home/me/week.dzm");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->m_armedFor, armedFor);
    ExpectKeptWeek(kept->m_week, m_week, m_keptAt);
    const std::optional<CKeptWeek> old = ReadKeptWeek(Kept(), "/home/me/week.dzm");
    ASSERT_TRUE(old.has_value());
    EXPECT_FALSE(old->m_armedFor.has_value());
}

TEST_F(KeptWeekTextTest, AnyFlippedByteOrCutGivesNothing)
{
    const std::string text = Kept();
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string bad = text;
        // Flipping the lowest bit changes every byte in turn, the sum's own digits included.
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
        // Kept() is not used here because it expects a text to come back.
        m_week[4].m_strMediaFile = pszPath;
        EXPECT_FALSE(KeptWeekText(m_week, "/home/me/week.dzm", m_keptAt).has_value()) << pszPath;
    }
}

// The copy keeps each entry's own time of day across New York's changes of
// 2027: Sunday 02:30 rings at 03:30 on the night the clocks jump from 02:00
// to 03:00, and 01:30 at its first occurrence on the night they go back
// from 02:00 to 01:00. Read back, and kept again after Keep armed has
// rolled the week on, the copy says the time as given.
TEST(KeptWeekAcrossChangesTest, KeepsEachEntrysTimeOfDay)
{
    ScopedTimeZone tz("America/New_York");
    if (!tz.HasRules())
        GTEST_SKIP() << kNoDaylightRules;
    const struct {
        CTime keptAt;        // the Saturday before the change
        CTimeOfDay sunday;   // Sunday's entry on the night of the change
        const char* pszLine; // as the copy's first line says it
        std::int64_t nRings; // the moment it rings
        CTime nextWeek;      // and a week later
    } kChanges[] = {
        {CTime(2027, 3, 13, 12, 0, 0), {2, 30, 0}, "02 30 00\r\n", 1805009400, CTime(2027, 3, 21, 2, 30, 0)},
        {CTime(2027, 11, 6, 12, 0, 0), {1, 30, 0}, "01 30 00\r\n", 1825565400, CTime(2027, 11, 14, 1, 30, 0)},
    };
    const std::string strSource = "/home/me/week.dzm";
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.pszLine);
        CWeek week = MakeWeek(c.keptAt);
        week[0].SetTimeOfDay(c.sunday);
        SpreadWeekFromNow(week, c.keptAt);
        ASSERT_EQ(week[0].m_time.GetTime(), c.nRings);

        const std::string text = KeptWeekText(week, strSource, c.keptAt).value_or("");
        const std::string line = c.pszLine;
        EXPECT_EQ(text.substr(0, line.size()), line);
        std::optional<CKeptWeek> kept = ReadKeptWeek(text, strSource);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->m_week[0].m_time.GetTime(), c.nRings);
        EXPECT_EQ(kept->m_week[0].m_timeOfDay, c.sunday);

        RollPastEntriesForward(kept->m_week, CTime(c.nRings + 60));
        EXPECT_EQ(kept->m_week[0].m_time, c.nextWeek);
        const std::string rolled = KeptWeekText(kept->m_week, strSource, CTime(c.nRings + 60)).value_or("");
        EXPECT_EQ(rolled.substr(0, line.size()), line);
    }
}

} // namespace

/*
 * Runs ApplyStart against a fake window and a fake keeper of weeks, and compares the log of
 * requests the window received with the exact list expected. A request passes through the
 * fixture's Start, which empties the log first, so a comparison covers one start alone. The armed
 * flag, the window's week and the kept copies live on between starts of the same test, which is
 * how a second start can be tried on an armed window. Tests that need a fresh start clear the
 * armed flag themselves.
 */
#include "alarm/StartRules.h"
#include "alarm/WeekKeeper.h"
#include "schedule/Week.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A window that records what the rules ask, in order; the files in
// m_readable load.
class CFakeStartWindow : public CStartWindow {
public:
    std::vector<std::string> m_calls;
    std::vector<std::string> m_readable;
    // Set by Arm and read by IsArmed; nothing in this class clears it, so a test that wants
    // another arming must set it back to false.
    bool m_bArmed = false;
    CWeek m_week = MakeWeek(CTime(2026, 12, 13, 0, 0, 0));

    void ShowAtStart() override { m_calls.push_back("show"); }
    void StartMinimized() override { m_calls.push_back("minimized"); }
    void BringToFront() override { m_calls.push_back("front"); }
    // The attempt is logged before the path is looked up, so a failed load leaves its entry too.
    // Success does not touch m_week; in this fake only UseKeptWeek changes it.
    bool LoadQuietly(const std::string& strFile) override
    {
        m_calls.push_back("load " + strFile);
        return std::find(m_readable.begin(), m_readable.end(), strFile) != m_readable.end();
    }
    void UseKeptWeek(const CKeptWeek& kept, const std::string& strFile) override
    {
        m_week = kept.m_week;
        m_calls.push_back("kept " + strFile);
    }
    // Not logged, so the expected lists hold what the rules asked the window to do, not what they
    // looked up.
    bool IsArmed() override { return m_bArmed; }
    void Arm() override
    {
        m_bArmed = true;
        m_calls.push_back("arm");
    }
    // The time of the copy goes into the log only for ArmedFromCopy, as a count of seconds; for
    // the other two notices keptAt is ignored.
    void NotifyAtStart(EStartNotice notice, CTime keptAt) override
    {
        switch (notice) {
        case EStartNotice::Unreadable: m_calls.push_back("notice unreadable"); break;
        case EStartNotice::ArmedFromCopy:
            m_calls.push_back("notice copy of " + std::to_string(keptAt.GetTime()));
            break;
        case EStartNotice::NothingArmed: m_calls.push_back("notice nothing armed"); break;
        }
    }
    void ShowLoadErrorAfterArming() override { m_calls.push_back("error box"); }
    void ReportMissed(CTime moment) override { m_calls.push_back("missed " + std::to_string(moment.GetTime())); }
};

// Kept weeks by their source file.
class CFakeWeekKeeper : public CWeekKeeper {
public:
    std::map<std::string, CKeptWeek> m_kept;
    // A second Keep for the same path replaces the first, its armedFor included. It reports None
    // in every case, so a failed save is not played through here.
    EStoreCause Keep(const CWeek& week, const std::string& strSourceFile, CTime keptAt,
                     std::optional<CTime> armedFor) override
    {
        m_kept[strSourceFile] = {week, keptAt, armedFor};
        return EStoreCause::None;
    }
    std::optional<CKeptWeek> Load(const std::string& strSourceFile) override
    {
        const auto it = m_kept.find(strSourceFile);
        // The explicit optional gives both branches a common type. The caller gets a copy, so
        // changing it does not change m_kept; only Keep does.
        return it == m_kept.end() ? std::nullopt : std::optional<CKeptWeek>(it->second);
    }
    std::string Path() override { return "armed-week.dzm"; }
};

using Calls = std::vector<std::string>;

// The framework builds a new fixture for each test, so nothing armed or kept leaks from one test
// to the next, only between the rows of a loop.
struct StartRulesTest : ::testing::Test {
    StartRulesTest()
    {
        m_window.m_readable = {"/w/week.dzm"};
        CWeek kept = m_window.m_week;
        // A mark that only the copy carries: finding this path in the window's week later proves
        // that the copy was taken over.
        kept[2].m_strMediaFile = "/music/kept.ogg";
        m_keeper.Keep(kept, "/w/gone.dzm", m_keptAt, std::nullopt);
    }

    Calls Start(const CStartRequest& request, bool bAtStart)
    {
        m_window.m_calls.clear();
        ApplyStart(m_window, m_keeper, request, bAtStart, kNow);
        return m_window.m_calls;
    }

    static constexpr CTime kNow{1797400000}; // 2026-12-16
    // Must stay declared above m_strCopyNotice, whose initializer reads it; members are
    // initialized in the order of their declaration.
    const CTime m_keptAt{2026, 12, 10, 21, 0, 0};
    const std::string m_strCopyNotice = "notice copy of " + std::to_string(m_keptAt.GetTime());
    CFakeStartWindow m_window;
    CFakeWeekKeeper m_keeper;
};

TEST_F(StartRulesTest, AReadableFileIsLoadedShownAndArmedOnRun)
{
    // The request's values are bRun, bMinimized and strFile, in that order. The whole list is
    // compared, so a surplus or misplaced call fails a row as well as a lacking one.
    const struct {
        CStartRequest request;
        bool bAtStart;
        Calls calls;
    } kCases[] = {
        {{}, true, {"show"}},
        {{false, true, ""}, true, {"minimized"}},
        {{true, false, "/w/week.dzm"}, true, {"show", "load /w/week.dzm", "arm"}},
        {{true, true, "/w/week.dzm"}, true, {"minimized", "load /w/week.dzm", "arm"}},
        {{false, false, "/w/week.dzm"}, false, {"front", "load /w/week.dzm"}},
        // A later minimized start leaves the window where it is.
        {{true, true, "/w/week.dzm"}, false, {"load /w/week.dzm", "arm"}},
        {{true, true, ""}, false, {"arm"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.request.strFile + (c.request.bRun ? " run" : "") + (c.request.bMinimized ? " min" : "")
                     + (c.bAtStart ? " at start" : " later"));
        // The rows share one window. Without this the fourth row would meet the alarm armed by the
        // third, and its "arm" would be left out.
        m_window.m_bArmed = false;
        EXPECT_EQ(Start(c.request, c.bAtStart), c.calls);
    }
}

TEST_F(StartRulesTest, ASecondRunLeavesTheArmedAlarmArmed)
{
    // This start arms the window, and the flag stays set on purpose for the two below: they bring
    // the window forward, and the last still loads its file, but neither asks for "arm" again.
    EXPECT_EQ(Start({true, false, ""}, true), (Calls{"show", "arm"}));
    EXPECT_EQ(Start({true, false, ""}, false), (Calls{"front"}));
    EXPECT_EQ(Start({true, false, "/w/week.dzm"}, false), (Calls{"front", "load /w/week.dzm"}));
}

TEST_F(StartRulesTest, AnUnreadableFileWithRunArmsTheCopyKeptFromIt)
{
    // The log shows the order of requests: the copy is in place before "arm", so it is the kept
    // week that gets armed, and the error box is asked for before arming.
    EXPECT_EQ(Start({true, false, "/w/gone.dzm"}, true),
              (Calls{"show", "load /w/gone.dzm", "kept /w/gone.dzm", m_strCopyNotice, "error box", "arm"}));
    EXPECT_EQ(m_window.m_week[2].m_strMediaFile, "/music/kept.ogg");

    m_window.m_bArmed = false;
    EXPECT_EQ(Start({true, true, "/w/gone.dzm"}, true),
              (Calls{"minimized", "load /w/gone.dzm", "kept /w/gone.dzm", m_strCopyNotice, "arm"}))
        << "minimized: the notice alone, no box";
}

TEST_F(StartRulesTest, AnUnreadableFileWithoutACopyArmsNothing)
{
    // A copy kept from another file is not used either.
    EXPECT_EQ(Start({true, false, "/w/other.dzm"}, true),
              (Calls{"show", "load /w/other.dzm", "notice nothing armed", "error box"}));
    EXPECT_EQ(Start({true, true, "/w/other.dzm"}, true),
              (Calls{"minimized", "load /w/other.dzm", "notice nothing armed"}));
    // Neither start armed, so no reset is needed between them, and this one check speaks for both.
    EXPECT_FALSE(m_window.m_bArmed);
    EXPECT_EQ(m_window.m_week[2].m_strMediaFile, "");
}

TEST_F(StartRulesTest, AnUnreadableFileWithoutRunIsOnlySaid)
{
    // A copy of this very file is in the keeper, yet no "kept" appears: without bRun it is left
    // alone. The failure is told by a box when the window is shown, and by a notice when it starts
    // minimized.
    EXPECT_EQ(Start({false, false, "/w/gone.dzm"}, true), (Calls{"show", "load /w/gone.dzm", "error box"}));
    EXPECT_EQ(Start({false, true, "/w/gone.dzm"}, true), (Calls{"minimized", "load /w/gone.dzm", "notice unreadable"}));
    EXPECT_EQ(Start({false, false, "/w/gone.dzm"}, false), (Calls{"front", "load /w/gone.dzm", "error box"}));
}

// A copy kept while an alarm was armed for a moment that has passed since:
// the computer was off, or the session ended, before it rang. The first
// start with --run says it was missed, once; a copy armed for a moment to
// come, or no longer armed, says nothing, nor does a start without --run
// or a later one.
TEST_F(StartRulesTest, AnAlarmTheCopyWasStillArmedForIsSaidMissedOnce)
{
    // An hour to either side of kNow: 1797396400 has passed, 1797403600 is still to come.
    const CTime passed(kNow.GetTime() - 3600);
    const CTime toCome(kNow.GetTime() + 3600);
    const std::string strMissed = "missed " + std::to_string(passed.GetTime());
    const struct {
        const char* pszWay;
        std::optional<CTime> armedFor;
        CStartRequest request;
        bool bAtStart;
        bool bMissed;
    } kCases[] = {
        {"passed, --run at start", passed, {true, true, "/w/week.dzm"}, true, true},
        {"passed, no file", passed, {true, true, ""}, true, true},
        {"to come", toCome, {true, true, "/w/week.dzm"}, true, false},
        {"no longer armed", std::nullopt, {true, true, "/w/week.dzm"}, true, false},
        {"passed, no --run", passed, {false, true, "/w/week.dzm"}, true, false},
        {"passed, a later start", passed, {true, true, "/w/week.dzm"}, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWay);
        m_window.m_bArmed = false;
        // Kept under the row's own file, this replaces what an earlier row left there, so the
        // third row is judged by toCome and not by the first row's passed moment.
        m_keeper.Keep(m_window.m_week, c.request.strFile, m_keptAt, c.armedFor);
        const Calls calls = Start(c.request, c.bAtStart);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), strMissed), c.bMissed ? 1 : 0);
        if (c.bMissed) {
            EXPECT_EQ(calls.front(), strMissed) << "before anything else";
            // Disarmed again, so that the second start is not quiet merely because an alarm is
            // armed. Request and time are the same, so the silence must come from what the first
            // start left behind.
            m_window.m_bArmed = false;
            const Calls again = Start(c.request, c.bAtStart);
            EXPECT_EQ(std::count(again.begin(), again.end(), strMissed), 0) << "said once";
        }
    }
}

} // namespace

// The main window made from its template, on stand-in services and on time
// that passes only when the test says: what it shows of the run in each
// state, and Run pressed while a beep test falls silent. The German pass
// runs the GermanUi tests.
#include "WakeWnd.h"

#include "WinDoubles.h"
#include "WinResource.h"
#include "WinTranslate.h"
#include "../alarm/FakeAutostart.h"
#include "../alarm/FakeTime.h"
#include "../alarm/FakeTone.h"
#include "../schedule/ScopedTimeZone.h"
#include "alarm/Settings.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The real window on stand-ins, started (as a start with no arguments
// starts it) on Wednesday 2026-12-16 at 07:15:42.5 in Berlin, with a disc
// of five tracks in drive D:.
struct WakeWindowRig {
    ScopedTimeZone m_tz{"Europe/Berlin"};
    CFakeTime m_time{CTime(2026, 12, 16, 7, 15, 42)};
    CFakeTone m_tone;
    CSilentOpener m_opener;
    CRecordingMessageBox m_messages;
    CCancelledFileDialog m_files;
    CFakeNotificationArea m_tray;
    CSilentNotifier m_notifier;
    CTextSettings m_settings;
    CFakeAutostart m_autostart;
    CMemoryWeekKeeper m_weekKeeper;
    CNoScheduleStore m_store;
    CUnusedInstance m_instance;
    CFakeCdDrives m_drives;
    CFixedTimeZone m_zone;
    CWinWakeDlg m_dlg{GetModuleHandleW(nullptr),
                      {m_time, m_time, m_time, m_tone, m_opener, m_messages, m_files, m_tray, m_notifier, m_settings,
                       m_autostart, m_weekKeeper, m_store, m_instance, m_drives, m_zone}};

    explicit WakeWindowRig(bool b24Hour = false)
    {
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS
                                                                 | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        m_drives.m_tracks["D:\\"] = 5;
        m_settings.SetFlag(k24HourKey, b24Hour);
        if (!m_dlg.Create()) {
            ADD_FAILURE() << "the window could not be made from its template";
            return;
        }
        m_dlg.Start({}, true);
        Pump();
    }

    // The moment the tests arm, Wednesday 07:16, in the rig's zone.
    static CTime Alarm() { return CTime(2026, 12, 16, 7, 16, 0); }

    HWND Item(int nID) const { return GetDlgItem(m_dlg.Hwnd(), nID); }
    std::wstring Text(int nID) const
    {
        wchar_t szText[256] = L"";
        GetDlgItemTextW(m_dlg.Hwnd(), nID, szText, 256);
        return szText;
    }
    bool IsEnabled(int nID) const { return IsWindowEnabled(Item(nID)) != FALSE; }
    // The tip the window's tooltip shows for the control.
    std::wstring Tip(int nID) const
    {
        struct CFind {
            HWND hDlg;
            HWND hControl;
            std::wstring strTip;
        } find{m_dlg.Hwnd(), Item(nID), {}};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                auto& f = *reinterpret_cast<CFind*>(lParam);
                wchar_t szClass[32] = L"";
                GetClassNameW(hWnd, szClass, 32);
                if (GetWindow(hWnd, GW_OWNER) != f.hDlg || lstrcmpiW(szClass, TOOLTIPS_CLASSW) != 0)
                    return TRUE;
                wchar_t szTip[512] = L"";
                TOOLINFOW tool{};
                tool.cbSize = sizeof tool;
                tool.hwnd = f.hDlg;
                tool.uId = reinterpret_cast<UINT_PTR>(f.hControl);
                tool.lpszText = szTip;
                SendMessageW(hWnd, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
                f.strTip = szTip;
                return f.strTip.empty();
            },
            reinterpret_cast<LPARAM>(&find));
        return find.strTip;
    }

    // The window's own messages, as its loop would deliver them.
    void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!m_dlg.PreTranslateMessage(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    // A press of the button, which must be enabled.
    void Click(int nID)
    {
        ASSERT_TRUE(IsEnabled(nID)) << "control " << nID << " cannot be pressed";
        SendMessageW(Item(nID), BM_CLICK, 0, 0);
        Pump();
    }
    void Type(int nID, const wchar_t* pszText) { SetDlgItemTextW(m_dlg.Hwnd(), nID, pszText); }

    // Today's entry set to 07:16 and armed.
    void Arm()
    {
        Type(IDC_HOUR, L"7");
        Type(IDC_MINUTE, L"16");
        Click(IDC_RUN);
    }
    // Time runs to the armed moment, when the alarm timer fires.
    void Due() { m_time.AdvanceTo(Alarm()); }
    void BeepTest()
    {
        Click(IDC_BEEP);
        Click(IDC_TEST);
    }
};

// The states a user reaches, each from a window just started.
void Idle(WakeWindowRig&) {}
void Armed(WakeWindowRig& t)
{
    t.Arm();
}
void AlarmRinging(WakeWindowRig& t)
{
    t.Arm();
    t.Due();
}
void Snoozed(WakeWindowRig& t)
{
    AlarmRinging(t);
    t.Click(IDC_TEST);
}
void TestRinging(WakeWindowRig& t)
{
    t.BeepTest();
}
void StoppedWithTheDiscOut(WakeWindowRig& t)
{
    t.Arm();
    t.m_drives.m_tracks["D:\\"] = 0;
    t.Click(IDC_RUN);
}

// The controls of each group the run locks and frees together, but for
// the CD button and the track list, which also wait for a disc.
const struct {
    const char* pszGroup;
    std::vector<int> ids;
} kEditingGroups[] = {
    {"time", {IDC_HOUR, IDC_MINUTE, IDC_AM, IDC_PM}},
    {"beep", {IDC_BEEP}},
    {"day options", {IDC_SKIP_TODAY, IDC_UPDATE_TIME}},
    {"local", {IDC_LOCAL, IDC_MEDIA_FILE, IDC_BROWSE}},
    {"file commands", {IDC_SAVE_AS, IDC_LOAD, IDC_ABOUT, IDC_DRIVE}},
};

// What the window shows of the run in each state: the groups it locks,
// Run's and Test's captions, whether they can be pressed, the tip of Run
// (which says what a press does now), and the tray's tip. The CD controls
// are free only with a disc in the entry's drive.
TEST(WakeRunTest, EachStateShowsItsControlsCaptionsAndTips)
{
    constexpr const wchar_t* kRunTip = L"Arm the next alarm and count down to it (press Test first to check the sound)";
    constexpr const wchar_t* kStopTip = L"Disarm the alarm, or stop the beeping while it rings";
    const struct {
        const char* pszState;
        void (*reach)(WakeWindowRig&);
        bool bEditing;
        bool bCd;
        bool bCdRefresh;
        const wchar_t* pszRun;
        bool bRun;
        const wchar_t* pszRunTip;
        const wchar_t* pszTest;
        bool bTest;
        const wchar_t* pszTray;
    } kRows[] = {
        {"idle", Idle, true, true, true, L"&Run", true, kRunTip, L"&Test", true, L"Dozemark — no alarm set"},
        {"armed", Armed, false, false, false, L"St&op", true, kStopTip, L"&Test", false,
         L"Dozemark — alarm Wednesday 7:16 AM"},
        {"an alarm ringing", AlarmRinging, false, false, false, L"St&op", true, kStopTip, L"S&nooze", true,
         L"Dozemark — ringing"},
        {"snoozed", Snoozed, false, false, false, L"St&op", true, kStopTip, L"&Test", false,
         L"Dozemark — snoozed until 7:26 AM"},
        {"a test ringing", TestRinging, false, false, true, L"&Run", false, kRunTip, L"St&op", true,
         L"Dozemark — no alarm set"},
        {"stopped with the disc taken out", StoppedWithTheDiscOut, true, false, true, L"&Run", true, kRunTip, L"&Test",
         true, L"Dozemark — no alarm set"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.pszState);
        WakeWindowRig t;
        row.reach(t);
        for (const auto& group : kEditingGroups)
            for (int nID : group.ids)
                EXPECT_EQ(t.IsEnabled(nID), row.bEditing) << group.pszGroup << ", control " << nID;
        for (int nID : {IDC_CD, IDC_TRACK})
            EXPECT_EQ(t.IsEnabled(nID), row.bCd) << "CD, control " << nID;
        EXPECT_EQ(t.IsEnabled(IDC_CD_REFRESH), row.bCdRefresh);
        // Never locked: the day tabs, the frequency and Exit.
        for (int nID : {IDC_DAY_TAB, IDC_BEEP_SLIDER, IDC_DEFAULT_FREQ, IDOK})
            EXPECT_TRUE(t.IsEnabled(nID)) << "control " << nID;
        EXPECT_EQ(t.Text(IDC_RUN), row.pszRun);
        EXPECT_EQ(t.IsEnabled(IDC_RUN), row.bRun);
        EXPECT_EQ(t.Tip(IDC_RUN), row.pszRunTip);
        EXPECT_EQ(t.Text(IDC_TEST), row.pszTest);
        EXPECT_EQ(t.IsEnabled(IDC_TEST), row.bTest);
        EXPECT_EQ(t.Tip(IDC_TEST), L"Test Media File and Sound Volume"); // its own in every state
        EXPECT_EQ(t.m_dlg.TrayTip(), row.pszTray);
        EXPECT_EQ(t.m_messages.m_shown, std::vector<std::string>());
    }
}

TEST(GermanUiTest, RunAndTestReadGermanInEachState)
{
    ASSERT_TRUE(IsGermanUi()) << "this pass runs under a German Wine";
    const struct {
        const char* pszState;
        void (*reach)(WakeWindowRig&);
        const wchar_t* pszRun;
        const wchar_t* pszTest;
        const wchar_t* pszTray;
    } kRows[] = {
        {"idle", Idle, L"Sta&rt", L"&Testen", L"Dozemark — kein Wecker gestellt"},
        {"armed", Armed, L"St&opp", L"&Testen", L"Dozemark — Wecker Mittwoch 07:16"},
        {"an alarm ringing", AlarmRinging, L"St&opp", L"S&päter", L"Dozemark — klingelt"},
        {"a test ringing", TestRinging, L"Sta&rt", L"St&opp", L"Dozemark — kein Wecker gestellt"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.pszState);
        WakeWindowRig t(true);
        row.reach(t);
        EXPECT_EQ(t.Text(IDC_RUN), row.pszRun);
        EXPECT_EQ(t.Text(IDC_TEST), row.pszTest);
        EXPECT_EQ(t.m_dlg.TrayTip(), row.pszTray);
    }
}

// A beep test stopped by Test with Run pressed before its tone in flight
// has ended, or a later start's --run (which presses Run for the user)
// during a beep test: no tone follows the one in flight, the alarm arms
// once that has ended, and at its moment it rings as an alarm, with Snooze.
TEST(WakeRunTest, RunDuringABeepTestArmsOnlyOnceTheTestIsSilent)
{
    const struct {
        const char* pszWay;
        void (*stop)(WakeWindowRig&);
    } kWays[] = {
        {"Test, then Run at once",
         [](WakeWindowRig& t) {
             t.Click(IDC_TEST);
             t.Click(IDC_RUN);
         }},
        {"a later start's --run",
         [](WakeWindowRig& t) {
             CStartRequest request;
             request.bRun = true;
             t.m_dlg.Start(request, false);
         }},
    };
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.pszWay);
        WakeWindowRig t;
        const int nToneMs = t.m_tone.m_nNextToneMs;
        t.Type(IDC_HOUR, L"7");
        t.Type(IDC_MINUTE, L"16");
        t.BeepTest();
        t.m_time.Advance(2 * nToneMs);
        ASSERT_EQ(t.m_tone.m_tones.size(), 3u);
        way.stop(t);

        t.m_time.Advance(nToneMs - 1);
        EXPECT_FALSE(t.m_time.m_armed) << "armed while the test's tone is in flight";
        t.m_time.Advance(1);
        EXPECT_EQ(t.m_tone.m_tones.size(), 3u);
        EXPECT_EQ(t.m_time.m_armed, WakeWindowRig::Alarm());
        EXPECT_EQ(t.Text(IDC_RUN), L"St&op");
        EXPECT_TRUE(t.IsEnabled(IDC_RUN));
        EXPECT_EQ(t.m_dlg.TrayTip(), L"Dozemark — alarm Wednesday 7:16 AM");

        t.Due();
        EXPECT_EQ(t.m_tone.m_tones.size(), 4u) << "the alarm's first tone";
        EXPECT_EQ(t.m_dlg.TrayTip(), L"Dozemark — ringing");
        EXPECT_EQ(GetFocus(), t.Item(IDC_RUN)) << "an alarm's ringing puts Stop beside Snooze in focus";
        EXPECT_EQ(t.Text(IDC_TEST), L"S&nooze");
        t.Click(IDC_TEST);
        EXPECT_EQ(t.m_dlg.TrayTip(), L"Dozemark — snoozed until 7:26 AM");
        EXPECT_EQ(t.m_messages.m_shown, std::vector<std::string>());
    }
}

// Whether the value is one of the words the engine names: the compiler
// (GCC, as Clang) names a template's argument in the function's name by its
// enumerator, or as a cast when it has none.
template <ERunWord word>
constexpr bool IsNamedWord()
{
    return std::string_view(__PRETTY_FUNCTION__).find("(ERunWord)") == std::string_view::npos;
}

template <std::size_t... n>
std::vector<ERunWord> NamedWords(std::index_sequence<n...>)
{
    std::vector<ERunWord> words;
    ((IsNamedWord<static_cast<ERunWord>(n)>() ? words.push_back(static_cast<ERunWord>(n)) : void()), ...);
    return words;
}

// Every word of the run has a text of this window's, none shared with
// another word, and a moment fills its place: a word the engine adds
// without a text here fails.
TEST(WakeRunTest, EveryWordOfTheRunHasATextOfItsOwn)
{
    const std::vector<ERunWord> words = NamedWords(std::make_index_sequence<64>());
    // The names are read: the first word and the last of those known.
    ASSERT_NE(std::find(words.begin(), words.end(), ERunWord::Run), words.end());
    ASSERT_NE(std::find(words.begin(), words.end(), ERunWord::TipMissed), words.end());
    WakeWindowRig t;
    EXPECT_EQ(t.m_dlg.RunText({ERunWord::None}), L"");
    std::set<std::wstring> texts;
    for (ERunWord word : words) {
        if (word == ERunWord::None)
            continue;
        const std::wstring strText = t.m_dlg.RunText({word, EMomentForm::Time, WakeWindowRig::Alarm()});
        SCOPED_TRACE(static_cast<int>(word));
        EXPECT_FALSE(strText.empty());
        EXPECT_TRUE(texts.insert(strText).second) << "a text shared with another word";
        EXPECT_EQ(strText.find(L'%'), std::wstring::npos) << "a place left unfilled";
    }
}

} // namespace

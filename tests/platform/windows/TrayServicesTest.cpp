/*
 * Tests the notification area check and the balloon notifier against a real icon. Whether that
 * icon could be added decides what each test expects, so the expectations also fit a session with
 * no notification area.
 */
#include "platform/BalloonNotifier.h"
#include "platform/ShellNotificationArea.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

namespace {

constexpr UINT kIconId = 7;

// A window for an icon of the test's own, added to the notification area
// where there is one.
class CIconWindow {
public:
    CIconWindow()
        : m_hWnd(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr))
    {
        EXPECT_NE(m_hWnd, nullptr) << "no window for the test";
        m_nid.cbSize = sizeof m_nid;
        m_nid.hWnd = m_hWnd;
        m_nid.uID = kIconId;
        m_nid.uFlags = NIF_ICON | NIF_TIP;
        m_nid.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
        // The result is kept because it is both the tests' expected value and the destructor's cue
        // to remove the icon.
        m_bInArea = Shell_NotifyIconW(NIM_ADD, &m_nid) != FALSE;
    }
    ~CIconWindow()
    {
        // The icon goes before its window, since the shell finds it by the window handle and ID in
        // m_nid.
        if (m_bInArea)
            Shell_NotifyIconW(NIM_DELETE, &m_nid);
        DestroyWindow(m_hWnd);
    }

    HWND Get() const { return m_hWnd; }
    bool InArea() const { return m_bInArea; }

private:
    HWND m_hWnd;
    NOTIFYICONDATAW m_nid{};
    bool m_bInArea = false;
};

TEST(ShellNotificationAreaTest, AvailableExactlyWhenAnIconCanBeAdded)
{
    const CIconWindow icon;
    EXPECT_EQ(CShellNotificationArea().IsAvailable(), icon.InArea());
}

TEST(BalloonNotifierTest, BalloonsShowOnlyOnTheIconInTheAreaOneAtATime)
{
    CBalloonNotifier notifier;
    EXPECT_EQ(notifier.Show("Alarm", "Wake up", {}), 0u) << "shown with no icon";

    const CIconWindow icon;
    notifier.SetIcon([&icon] { return icon.Get(); }, kIconId);
    const std::uint32_t nId = notifier.Show("Alarm", "Wake up", {{"stop", "Stop"}});
    // An ID of 0 means nothing was shown, so a nonzero one must come exactly when the icon is
    // there.
    EXPECT_EQ(nId != 0, icon.InArea());
    if (!icon.InArea())
        return;
    // Passing the shown balloon's ID changes it in place and returns the same ID; the next call
    // passes none and must get a new one.
    EXPECT_EQ(notifier.Show("Alarm", "Snoozed", {}, nId), nId);
    const std::uint32_t nNext = notifier.Show("Dozemark", "Armed", {});
    EXPECT_NE(nNext, nId);
    // The one shown before is gone: it cannot be changed in place any more.
    EXPECT_NE(notifier.Show("Alarm", "Again", {}, nId), nId);
}

} // namespace

#include "WakeDlgFixture.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

class TrayTest : public WakeDlgTest {
protected:
    void Minimise()
    {
        m_dlg->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
    }
    QAction* TrayAction(int nIndex) const { return m_dlg->m_pTrayIcon->contextMenu()->actions().at(nIndex); }
};

TEST_F(TrayTest, MinimiseHidesIntoTheTrayAndDoubleClickRestores)
{
    Start();
    EXPECT_FALSE(m_dlg->m_pTrayIcon->isVisible());
    EXPECT_EQ(m_dlg->m_pTrayIcon->toolTip(), "Dozemark");
    Minimise();
    EXPECT_TRUE(m_dlg->m_pTrayIcon->isVisible());
    EXPECT_FALSE(m_dlg->isVisible());
    // A single click does nothing.
    emit m_dlg->m_pTrayIcon->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(m_dlg->isVisible());
    emit m_dlg->m_pTrayIcon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_dlg->isMinimized());
    EXPECT_FALSE(m_dlg->m_pTrayIcon->isVisible());
    // Again, restored from the menu this time.
    Minimise();
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(TrayAction(0)->text(), "&Restore");
    TrayAction(0)->trigger();
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_dlg->m_pTrayIcon->isVisible());
}

TEST_F(TrayTest, WithoutANotificationAreaTheWindowStaysMinimised)
{
    m_tray.m_bAvailable = false;
    Start();
    Minimise();
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_TRUE(m_dlg->isMinimized());
    EXPECT_FALSE(m_dlg->m_pTrayIcon->isVisible());
}

TEST_F(TrayTest, HiddenTheAlarmStillRingsAndRestoreShowsTheCountdownAtOnce)
{
    Start();
    for (int i = 0; i < 7; ++i)
        if (i != 3)
            Day(i).m_bSkip = 1;
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    Minimise();
    ASSERT_FALSE(m_dlg->isVisible());
    // Restored, the display is up to date before any tick.
    m_clock.m_now = CTime(2026, 12, 16, 7, 15, 50);
    TrayAction(0)->trigger();
    EXPECT_EQ(Edit(IDC_TIME_LEFT)->text(), "0Day 00:00:10");
    Minimise();
    // The moment comes while hidden: it rings until Stop from the window.
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    m_tone.m_onTone = [&](std::size_t n) {
        if (n == 3)
            QTimer::singleShot(0, [&] {
                TrayAction(0)->trigger();
                Click(IDC_RUN);
            });
    };
    m_alarmTimer.Fire();
    WhileRinging();
    EXPECT_GE(m_tone.m_tones.size(), 3u);
    EXPECT_LE(m_tone.m_tones.size(), 4u);
    EXPECT_FALSE(m_dlg->AlarmRun().IsRunning());
    EXPECT_TRUE(m_dlg->isVisible());
}

} // namespace

// The ringing's choices in the window's menus: how long an alarm rings, how
// long Snooze waits, and a gentle start.
#include "WakeDlgFixture.h"

namespace {

class RingMenusTest : public WakeDlgTest {
protected:
    // The menu of the window's background: the one with About in it.
    QMenu* BackgroundMenu() const
    {
        for (QMenu* pMenu : m_dlg->findChildren<QMenu*>())
            for (QAction* pAction : pMenu->actions())
                if (pAction->objectName() == QLatin1String("aboutAction"))
                    return pMenu;
        ADD_FAILURE() << "no background menu";
        return nullptr;
    }

    // The items of a submenu of the tray menu, by their captions, the
    // checked ones marked with a star.
    QStringList Items(const char* pszMenu) const
    {
        QStringList items;
        for (const QAction* pAction : TrayAction(pszMenu)->menu()->actions())
            items << pAction->text() + (pAction->isChecked() ? QStringLiteral("*") : QString());
        return items;
    }

    // An item of the tray's "Ring for" or "Snooze for", by its name.
    QAction* Length(const char* pszName) const
    {
        for (const char* pszMenu : {"ringForAction", "snoozeForAction"})
            for (QAction* pAction : TrayAction(pszMenu)->menu()->actions())
                if (pAction->objectName() == QLatin1String(pszName))
                    return pAction;
        ADD_FAILURE() << "no length " << pszName;
        return nullptr;
    }

    // Arms Wednesday 07:16 and lets it ring.
    void RingAt716()
    {
        SkipAllBut(3);
        Type(IDC_MINUTE, "16");
        Click(IDC_RUN);
        m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
        m_alarmTimer.Fire();
        ASSERT_TRUE(m_dlg->AlarmRun().IsAlarmRinging());
    }
};

// Both menus offer the choices, one length checked in each list as the
// settings remember it, else the default; Snooze says its length.
TEST_F(RingMenusTest, TheMenusShowTheRememberedChoices)
{
    const struct {
        std::map<std::string, std::string> values;
        bool bGentle;
        QStringList ringFor;
        QStringList snoozeFor;
        const char* pszSnooze;
    } kCases[] = {
        {{},
         false,
         {"1 minute", "5 minutes", "10 minutes*", "15 minutes", "30 minutes", "Until stopped"},
         {"5 minutes", "9 minutes", "10 minutes*", "15 minutes", "20 minutes", "30 minutes"},
         "&Snooze 10 minutes"},
        {{{"RingMinutes", "0"}, {"SnoozeMinutes", "5"}},
         true,
         {"1 minute", "5 minutes", "10 minutes", "15 minutes", "30 minutes", "Until stopped*"},
         {"5 minutes*", "9 minutes", "10 minutes", "15 minutes", "20 minutes", "30 minutes"},
         "&Snooze 5 minutes"},
        // Lengths the lists do not offer.
        {{{"RingMinutes", "7"}, {"SnoozeMinutes", "0"}},
         false,
         {"1 minute", "5 minutes", "10 minutes*", "15 minutes", "30 minutes", "Until stopped"},
         {"5 minutes", "9 minutes", "10 minutes*", "15 minutes", "20 minutes", "30 minutes"},
         "&Snooze 10 minutes"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszSnooze);
        m_settings.m_values = c.values;
        m_settings.m_flags = {{"GentleStart", c.bGentle}};
        Start();
        EXPECT_EQ(TrayAction("ringForAction")->text(), "Ring &for");
        EXPECT_EQ(Items("ringForAction"), c.ringFor);
        EXPECT_EQ(TrayAction("snoozeForAction")->text(), "Snoo&ze for");
        EXPECT_EQ(Items("snoozeForAction"), c.snoozeFor);
        EXPECT_EQ(TrayAction("gentleStartAction")->text(), "&Gentle start");
        EXPECT_EQ(TrayAction("gentleStartAction")->isChecked(), c.bGentle);
        EXPECT_EQ(TrayAction("snoozeAction")->text(), c.pszSnooze);
        // The background's menu holds the same items.
        QMenu* pBackground = BackgroundMenu();
        ASSERT_TRUE(pBackground);
        for (const char* pszName : {"ringForAction", "snoozeForAction", "gentleStartAction"})
            EXPECT_TRUE(pBackground->actions().contains(TrayAction(pszName))) << pszName;
    }
}

// Snooze waits the length remembered; one chosen is remembered at once and
// holds for the next Snooze and the captions, while a snooze already
// counting keeps its own.
TEST_F(RingMenusTest, SnoozeWaitsTheChosenLength)
{
    m_settings.m_values = {{"SnoozeMinutes", "5"}};
    Start();
    RingAt716();
    ASSERT_EQ(m_notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_notifier.m_shown[0].actions, QStringList({"stop=Stop", "snooze=Snooze 5 minutes"}));
    m_notifier.Press("snooze");
    EXPECT_EQ(m_alarmTimer.m_armed, CTime(2026, 12, 16, 7, 21, 0));

    Length("snoozeFor15Action")->trigger();
    EXPECT_EQ(m_settings.m_values, (std::map<std::string, std::string>{{"SnoozeMinutes", "15"}}));
    EXPECT_EQ(Items("snoozeForAction"),
              QStringList({"5 minutes", "9 minutes", "10 minutes", "15 minutes*", "20 minutes", "30 minutes"}));
    EXPECT_EQ(TrayAction("snoozeAction")->text(), "&Snooze 15 minutes");
    EXPECT_EQ(m_alarmTimer.m_armed, CTime(2026, 12, 16, 7, 21, 0));
    m_clock.m_now = CTime(2026, 12, 16, 7, 21, 0);
    m_alarmTimer.Fire();
    EXPECT_EQ(m_notifier.m_shown.back().actions, QStringList({"stop=Stop", "snooze=Snooze 15 minutes"}));
    TrayAction("snoozeAction")->trigger();
    EXPECT_EQ(m_alarmTimer.m_armed, CTime(2026, 12, 16, 7, 36, 0));
    Click(IDC_RUN);
}

// The ring's length also bounds how late a moment found passed may still
// ring; a gentle start begins the beep at a quarter of full level.
TEST_F(RingMenusTest, TheRingsLengthAndAGentleStartTakeEffectAtOnce)
{
    Start();
    Length("ringFor1Action")->trigger();
    TrayAction("gentleStartAction")->trigger();
    EXPECT_EQ(m_settings.m_values, (std::map<std::string, std::string>{{"RingMinutes", "1"}}));
    EXPECT_EQ(m_settings.m_flags, (std::map<std::string, bool>{{"GentleStart", true}}));
    EXPECT_EQ(Items("ringForAction"),
              QStringList({"1 minute*", "5 minutes", "10 minutes", "15 minutes", "30 minutes", "Until stopped"}));

    RingAt716();
    ASSERT_FALSE(m_tone.m_levels.empty());
    EXPECT_DOUBLE_EQ(m_tone.m_levels.front(), 0.25);
    Click(IDC_RUN);
    WhileRinging();

    // Two minutes late is more than the one minute it rings: missed.
    Type(IDC_MINUTE, "30");
    Click(IDC_RUN);
    m_tone.m_tones.clear();
    m_clock.m_now = CTime(2026, 12, 16, 7, 32, 0);
    m_alarmTimer.Fire();
    EXPECT_TRUE(m_tone.m_tones.empty());
    EXPECT_EQ(m_notifier.m_shown.back().strTitle, "Missed alarm");

    // Until stopped, five minutes late still rings, at full level again.
    Length("ringFor0Action")->trigger();
    TrayAction("gentleStartAction")->trigger();
    EXPECT_EQ(m_settings.m_values["RingMinutes"], "0");
    EXPECT_FALSE(m_settings.m_flags["GentleStart"]);
    Type(IDC_HOUR, "8");
    Type(IDC_MINUTE, "0");
    Click(IDC_RUN);
    m_tone.m_levels.clear();
    m_clock.m_now = CTime(2026, 12, 16, 8, 5, 0);
    m_alarmTimer.Fire();
    ASSERT_TRUE(m_dlg->AlarmRun().IsAlarmRinging());
    EXPECT_DOUBLE_EQ(m_tone.m_levels.front(), 1.0);
    Click(IDC_RUN);
    WhileRinging();
}

// A choice that cannot be saved is said once, with the other settings'
// troubles, and holds until the end.
TEST_F(RingMenusTest, AChoiceThatCannotBeSavedIsSaidOnceAndHolds)
{
    Start();
    m_settings.m_fault = CSettingsFault{CSettingsFault::ECause::AccessDenied, "/cfg/dozemark.conf", {}};
    Length("snoozeFor20Action")->trigger();
    EXPECT_EQ(m_messages.Texts(), QStringList{"The setting could not be saved in /cfg/dozemark.conf (access denied)."});
    TrayAction("gentleStartAction")->trigger();
    TrayAction("keepArmedAction")->trigger();
    EXPECT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_TRUE(Length("snoozeFor20Action")->isChecked());
    EXPECT_TRUE(TrayAction("gentleStartAction")->isChecked());
    EXPECT_EQ(TrayAction("snoozeAction")->text(), "&Snooze 20 minutes");
}

} // namespace

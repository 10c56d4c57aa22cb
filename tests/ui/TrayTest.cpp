#include "WakeDlgFixture.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QSystemTrayIcon>
#include <QTimer>

#include <unistd.h>

namespace {

class TrayTest : public WakeDlgTest {
protected:
    void Minimise()
    {
        m_dlg->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
    }
};

TEST_F(TrayTest, MinimiseHidesIntoTheTrayAndDoubleClickRestores)
{
    Start();
    EXPECT_FALSE(TrayIcon()->isVisible());
    Minimise();
    EXPECT_TRUE(TrayIcon()->isVisible());
    EXPECT_FALSE(m_dlg->isVisible());
    // A single click does nothing.
    emit TrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(m_dlg->isVisible());
    emit TrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_dlg->isMinimized());
    EXPECT_FALSE(TrayIcon()->isVisible());
    // Again, restored from the menu this time.
    Minimise();
    EXPECT_FALSE(m_dlg->isVisible());
    TrayAction("restoreAction")->trigger();
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(TrayIcon()->isVisible());
}

TEST_F(TrayTest, WithoutANotificationAreaTheWindowStaysMinimised)
{
    m_tray.m_bAvailable = false;
    Start();
    Minimise();
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_TRUE(m_dlg->isMinimized());
    EXPECT_FALSE(TrayIcon()->isVisible());
}

TEST_F(TrayTest, HiddenTheAlarmStillRingsAndRestoreShowsTheCountdownAtOnce)
{
    Start();
    SkipAllBut(3);
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    Minimise();
    ASSERT_FALSE(m_dlg->isVisible());
    // Restored, the display is up to date before any tick.
    m_clock.m_now = CTime(2026, 12, 16, 7, 15, 50);
    TrayAction("restoreAction")->trigger();
    EXPECT_EQ(Edit(IDC_TIME_LEFT)->text(), "0 days 00:00:10");
    Minimise();
    // The moment comes while hidden: it rings until Stop from the window.
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    m_tone.m_onTone = [&](std::size_t n) {
        if (n == 3)
            QTimer::singleShot(0, [&] {
                TrayAction("restoreAction")->trigger();
                Click(IDC_RUN);
            });
    };
    m_alarmTimer.Fire();
    WhileRinging();
    EXPECT_GE(m_tone.m_tones.size(), 3u);
    EXPECT_LE(m_tone.m_tones.size(), 4u);
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_TRUE(m_dlg->isVisible());
}

} // namespace

namespace {

// Found passed on waking (a resume, a stopped process): a few minutes late
// the alarm rings and says how late; later than its ring duration it does
// not ring, and a notification and the tray's tip say it was missed until
// the user next presses Run.
// The kept copy says for when an alarm is armed, from the first arming on:
// the moment, a snooze's end, and nothing once it has rung or been stopped,
// so that a start after a crash or a power cut can tell a missed alarm.
TEST_F(TrayTest, TheKeptCopyFollowsTheMomentItIsArmedFor)
{
    Start();
    SkipAllBut(3);
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    ASSERT_TRUE(m_weekKeeper.m_kept.has_value());
    EXPECT_EQ(m_weekKeeper.m_kept->armedFor, CTime(2026, 12, 16, 7, 16, 0));
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    m_alarmTimer.Fire();
    EXPECT_FALSE(m_weekKeeper.m_kept->armedFor.has_value()); // it rang
    m_notifier.Press("snooze");
    EXPECT_EQ(m_weekKeeper.m_kept->armedFor, CTime(2026, 12, 16, 7, 26, 0));
    const int nKeeps = m_weekKeeper.m_nKeeps;
    Tick(); // nothing changed: no write
    EXPECT_EQ(m_weekKeeper.m_nKeeps, nKeeps);
    Click(IDC_RUN); // Stop
    EXPECT_FALSE(m_weekKeeper.m_kept->armedFor.has_value());
}

TEST_F(TrayTest, ALateAlarmSaysHowLateAndATooLateOneIsMissed)
{
    Start();
    SkipAllBut(3);
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    m_clock.m_now = CTime(2026, 12, 16, 7, 20, 30);
    m_alarmTimer.Fire();
    ASSERT_EQ(m_notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_notifier.m_shown[0].strBody, "Wednesday, December 16, 2026 at 7:16 AM, rang 4 min late");
    EXPECT_TRUE(m_dlg->AlarmRun().IsSounding());
    Click(IDC_RUN);
    WhileRinging();

    m_tone.m_tones.clear();
    Type(IDC_HOUR, "8");
    Type(IDC_MINUTE, "0");
    Click(IDC_RUN);
    m_clock.m_now = CTime(2026, 12, 16, 11, 0, 0);
    m_alarmTimer.Fire();
    EXPECT_TRUE(m_tone.m_tones.empty());
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    ASSERT_EQ(m_notifier.m_shown.size(), 2u);
    EXPECT_EQ(m_notifier.m_shown[1].strTitle, "Missed alarm");
    EXPECT_EQ(m_notifier.m_shown[1].strBody, "Wednesday, December 16, 2026 at 8:00 AM");
    EXPECT_TRUE(m_notifier.m_shown[1].actions.isEmpty());
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — missed alarm Wednesday 8:00 AM");
    EXPECT_EQ(Progress()->format(), "Missed alarm: Wednesday 8:00 AM");
    // The missed alarm's notification stays; Run shows it has been seen.
    const std::vector<std::uint32_t> withdrawn = m_notifier.m_withdrawn;
    Type(IDC_HOUR, "11");
    Type(IDC_MINUTE, "30");
    Click(IDC_RUN);
    EXPECT_EQ(m_notifier.m_withdrawn, withdrawn);
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — alarm Wednesday 11:30 AM");
}

TEST_F(TrayTest, ARingingAlarmIsNotifiedWithStopAndSnooze)
{
    Start();
    SkipAllBut(3);
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    m_alarmTimer.Fire();
    ASSERT_EQ(m_notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_notifier.m_shown[0].strTitle, "Alarm ringing");
    EXPECT_EQ(m_notifier.m_shown[0].strBody, "Wednesday, December 16, 2026 at 7:16 AM");
    EXPECT_EQ(m_notifier.m_shown[0].actions, QStringList({"stop=Stop", "snooze=Snooze 10 minutes"}));
    EXPECT_TRUE(TrayAction("snoozeAction")->isVisible());
    // Snooze from the notification: silent, armed ten minutes on.
    m_notifier.Press("snooze");
    EXPECT_FALSE(m_dlg->AlarmRun().IsSounding());
    EXPECT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_EQ(m_alarmTimer.m_armed, CTime(2026, 12, 16, 7, 26, 0));
    EXPECT_FALSE(TrayAction("snoozeAction")->isVisible());
    // Stop from the second notification.
    m_clock.m_now = CTime(2026, 12, 16, 7, 26, 0);
    m_alarmTimer.Fire();
    ASSERT_EQ(m_notifier.m_shown.size(), 2u);
    EXPECT_EQ(m_notifier.m_shown[1].strBody, "Wednesday, December 16, 2026 at 7:26 AM");
    m_notifier.Press("stop");
    WhileRinging();
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    // Withdrawn, whether or not the desktop closes it on a press.
    EXPECT_EQ(m_notifier.m_withdrawn, (std::vector<std::uint32_t>{1, 2}));
    // Stopped from the window, the notification is withdrawn; a test shows none.
    Type(IDC_MINUTE, "30");
    Click(IDC_RUN);
    m_clock.m_now = CTime(2026, 12, 16, 7, 30, 0);
    m_alarmTimer.Fire();
    ASSERT_EQ(m_notifier.m_shown.size(), 3u);
    Click(IDC_RUN);
    WhileRinging();
    EXPECT_EQ(m_notifier.m_withdrawn, (std::vector<std::uint32_t>{1, 2, 3}));
    Click(IDC_TEST);
    Click(IDC_TEST);
    WhileRinging();
    EXPECT_EQ(m_notifier.m_shown.size(), 3u);
    EXPECT_TRUE(m_messages.m_shown.empty());
}

// The tray's tip says what the alarm is doing; while an armed alarm rings,
// Test snoozes it and the tray menu stops it.
TEST_F(TrayTest, TheTipAndTheCommandsFollowTheAlarm)
{
    const auto expectRingCommands = [this](bool bVisible) {
        EXPECT_EQ(TrayAction("stopAction")->isVisible(), bVisible);
        EXPECT_EQ(TrayAction("snoozeAction")->isVisible(), bVisible);
    };
    Start();
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — no alarm set");
    expectRingCommands(false);
    SkipAllBut(3);
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — alarm Wednesday 7:16 AM");
    expectRingCommands(false);
    Click(IDC_RUN); // stopped before it rings
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — no alarm set");

    Click(IDC_RUN);
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    m_alarmTimer.Fire();
    ASSERT_TRUE(m_dlg->AlarmRun().IsSounding());
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — ringing");
    expectRingCommands(true);
    EXPECT_EQ(Button(IDC_TEST)->text(), "S&nooze");
    EXPECT_TRUE(Button(IDC_TEST)->isEnabled());
    EXPECT_EQ(m_dlg->focusWidget(), Button(IDC_RUN));
    Click(IDC_TEST);
    EXPECT_FALSE(m_dlg->AlarmRun().IsSounding());
    EXPECT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_EQ(m_alarmTimer.m_armed, CTime(2026, 12, 16, 7, 26, 0));
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — snoozed until 7:26 AM");
    expectRingCommands(false);
    EXPECT_EQ(Button(IDC_TEST)->text(), "&Test");
    EXPECT_FALSE(Button(IDC_TEST)->isEnabled()); // locked while armed

    // Stop from the tray menu while it rings again.
    m_clock.m_now = CTime(2026, 12, 16, 7, 26, 0);
    m_tone.m_tones.clear();
    m_alarmTimer.Fire();
    ASSERT_TRUE(m_dlg->AlarmRun().IsSounding());
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — ringing");
    TrayAction("stopAction")->trigger();
    WhileRinging();
    EXPECT_FALSE(m_dlg->AlarmRun().IsSounding());
    EXPECT_FALSE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_FALSE(m_alarmTimer.m_armed.has_value());
    EXPECT_LE(m_tone.m_tones.size(), 2u);
    EXPECT_EQ(TrayIcon()->toolTip(), "Dozemark — no alarm set");
    expectRingCommands(false);
    EXPECT_EQ(Button(IDC_RUN)->text(), "&Run");
    EXPECT_EQ(Button(IDC_TEST)->text(), "&Test");
    EXPECT_TRUE(Button(IDC_TEST)->isEnabled());
}

TEST_F(TrayTest, KeepArmedIsRememberedAndArmAtLoginNamesTheSavedWeek)
{
    const QTemporaryDir dir;
    Start();
    QAction* pKeep = TrayAction("keepArmedAction");
    EXPECT_FALSE(pKeep->isChecked());
    pKeep->trigger();
    EXPECT_EQ(m_settings.m_flags, (std::map<std::string, bool>{{"KeepArmed", true}}));
    Start();
    EXPECT_TRUE(TrayAction("keepArmedAction")->isChecked());
    TrayAction("keepArmedAction")->trigger();
    EXPECT_EQ(m_settings.m_flags, (std::map<std::string, bool>{{"KeepArmed", false}}));

    // Nothing to name before the week is saved or loaded.
    QAction* pLogin = TrayAction("armAtLoginAction");
    EXPECT_FALSE(pLogin->isEnabled());
    const QString strWeek = dir.filePath("my week.dzm");
    m_files.m_answers.push_back(strWeek);
    Click(IDC_SAVE_AS);
    ASSERT_TRUE(pLogin->isEnabled());
    pLogin->trigger();
    EXPECT_TRUE(pLogin->isChecked());
    EXPECT_EQ(m_autostart.m_entry, std::optional(strWeek.toStdString()));
    pLogin->trigger();
    EXPECT_FALSE(pLogin->isChecked());
    EXPECT_FALSE(m_autostart.m_entry.has_value());
    EXPECT_TRUE(m_messages.m_shown.empty());
}

// An entry that cannot be written or removed is said, and the menu shows
// the entry as it is; one written by someone else can always be removed.
TEST_F(TrayTest, ArmAtLoginThatFailsSaysWhy)
{
    m_autostart.m_entry = "/elsewhere/week.dzm";
    m_autostart.m_bRemoves = false;
    Start();
    QAction* pLogin = TrayAction("armAtLoginAction");
    EXPECT_TRUE(pLogin->isEnabled());
    EXPECT_TRUE(pLogin->isChecked());
    pLogin->trigger();
    EXPECT_TRUE(pLogin->isChecked());
    EXPECT_EQ(m_messages.Texts(),
              QStringList{"The login entry /home/me/.config/autostart/dozemark.desktop could not be removed."});

    m_autostart.m_bRemoves = true;
    pLogin->trigger();
    EXPECT_FALSE(pLogin->isChecked());
    EXPECT_FALSE(pLogin->isEnabled()); // nothing to name: the week was never saved or loaded
    m_autostart.m_bWrites = false;
    LoadWeek([](CWeek&) {});
    pLogin->trigger();
    EXPECT_FALSE(pLogin->isChecked());
    EXPECT_FALSE(m_autostart.m_entry.has_value());
    EXPECT_EQ(m_messages.Texts(),
              QStringList({"The login entry /home/me/.config/autostart/dozemark.desktop could not be removed.",
                           "The login entry /home/me/.config/autostart/dozemark.desktop could not be written."}));
}

// A week saved under a name whose bytes are not UTF-8 (the byte 0xFF, held
// as U+DCFF) cannot be named by the entry: said, and nothing is written.
TEST_F(TrayTest, ArmAtLoginRefusesAFileNameThatIsNotUtf8)
{
    const QTemporaryDir dir;
    Start();
    m_files.m_answers.push_back(dir.path() + QStringLiteral("/bad") + QChar(0xDCFF) + QStringLiteral(".dzm"));
    Click(IDC_SAVE_AS);
    const std::string strBytes = dir.path().toStdString() + "/bad\xFF.dzm";
    ASSERT_EQ(::access(strBytes.c_str(), F_OK), 0) << "the week was not saved";
    QAction* pLogin = TrayAction("armAtLoginAction");
    ASSERT_TRUE(pLogin->isEnabled());
    pLogin->trigger();
    EXPECT_FALSE(pLogin->isChecked());
    EXPECT_FALSE(m_autostart.m_entry.has_value());
    EXPECT_EQ(m_messages.Texts(),
              QStringList{QStringLiteral("The login entry cannot name ") + dir.path()
                          + QStringLiteral("/bad\uFFFD.dzm: the name is not UTF-8 text. Save the week under another "
                                           "name to arm it at login.")});
    ::unlink(strBytes.c_str()); // a name the temporary folder cannot remove
}

TEST_F(TrayTest, AWeekThatCannotBeReadAtStartGivesTheLoadMessageAndTheDefaultWeek)
{
    Start();
    const std::string before = Moment(Day(2));
    EXPECT_FALSE(m_dlg->LoadSchedule("/nowhere/week.dzm"));
    EXPECT_EQ(m_messages.Texts(), QStringList{"/nowhere/week.dzm was not found."});
    EXPECT_EQ(Moment(Day(2)), before);
    EXPECT_FALSE(TrayAction("armAtLoginAction")->isEnabled());
}

// A file alarm is notified naming what it opened, with Stop and Snooze;
// a device that does not answer is added to the ringing's notification.
TEST_F(TrayTest, AFileAlarmAndASilentDeviceAreNotified)
{
    Start();
    LoadWeek([](CWeek& week) {
        for (int i = 0; i < 7; ++i)
            week[static_cast<std::size_t>(i)].m_nSkip = i == 3 ? 0 : 1;
        week[3].m_nMediaKind = MEDIA_LOCAL;
        week[3].m_strMediaFile = "/music/wake up.ogg";
    });
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    m_clock.m_now = CTime(2026, 12, 16, 7, 16, 0);
    m_alarmTimer.Fire();
    ASSERT_EQ(m_notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_notifier.m_shown[0].strTitle, "Alarm");
    EXPECT_EQ(m_notifier.m_shown[0].strBody, "Wednesday, December 16, 2026 at 7:16 AM\n/music/wake up.ogg was opened.");
    EXPECT_EQ(m_notifier.m_shown[0].actions, QStringList({"stop=Stop", "snooze=Snooze 10 minutes"}));
    EXPECT_TRUE(TrayAction("snoozeAction")->isVisible());
    m_notifier.Press("stop");
    EXPECT_EQ(m_notifier.m_withdrawn, std::vector<std::uint32_t>{1});
    EXPECT_FALSE(TrayAction("snoozeAction")->isVisible());

    // The same entry as a beep, on a device that does not answer.
    m_tone.m_bAnswering = false;
    Click(IDC_BEEP);
    Type(IDC_MINUTE, "30");
    Click(IDC_RUN);
    m_clock.m_now = CTime(2026, 12, 16, 7, 30, 0);
    m_alarmTimer.Fire();
    ASSERT_EQ(m_notifier.m_shown.size(), 3u);
    // The ringing's own notification, changed in place.
    EXPECT_EQ(m_notifier.m_replaced[1], 0u);
    EXPECT_EQ(m_notifier.m_replaced[2], 2u);
    EXPECT_EQ(m_notifier.m_shown[2].strBody,
              "Wednesday, December 16, 2026 at 7:30 AM\nThe sound device does not answer.");
    EXPECT_EQ(m_notifier.m_shown[2].strTitle, "Alarm ringing");
    Click(IDC_RUN);
    WhileRinging();
}

// Settings that cannot be read are said once, naming the file and why.
TEST_F(TrayTest, UnreadableSettingsAreSaidOnce)
{
    m_settings.m_fault = CSettingsFault{CSettingsFault::ECause::Folder, "/cfg/dozemark.conf", {}};
    Start();
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].strText,
              "The settings in /cfg/dozemark.conf could not be read (it is a folder). Keep armed is off until they "
              "can be.");
    TrayAction("keepArmedAction")->trigger(); // cannot be saved either: not said again
    EXPECT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_TRUE(TrayAction("keepArmedAction")->isChecked()); // on for this run all the same
}

// A choice that cannot be saved is said with why, and holds until the end.
TEST_F(TrayTest, ASettingThatCannotBeSavedIsSaidWithWhy)
{
    using ECause = CSettingsFault::ECause;
    const struct {
        CSettingsFault fault;
        const char* pszWhy;
    } kCases[] = {
        {{ECause::NotSettings, "/cfg/dozemark.conf", {}}, "it is not a settings file"},
        {{ECause::Folder, "/cfg/dozemark.conf", {}}, "it is a folder"},
        {{ECause::Unreadable, "/cfg/dozemark.conf", "Permission denied"}, "Permission denied"},
        {{ECause::AccessDenied, "/cfg/dozemark.conf", {}}, "access denied"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhy);
        m_settings.m_fault.reset();
        m_messages.m_shown.clear();
        Start();
        m_settings.m_fault = c.fault;
        TrayAction("keepArmedAction")->trigger();
        EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("The setting could not be saved in /cfg/dozemark.conf "
                                                                 "(%1). Keep armed is on until Dozemark ends.")
                                                      .arg(c.pszWhy)});
        EXPECT_TRUE(TrayAction("keepArmedAction")->isChecked());
    }
}

// Each arming keeps a copy of the week with the file it came from, which a
// start whose file cannot be read arms instead.
TEST_F(TrayTest, ArmingKeepsACopyOfTheWeekWithItsFile)
{
    const QTemporaryDir dir;
    Start();
    const QString strWeek = dir.filePath("week.dzm");
    m_files.m_answers.push_back(strWeek);
    Click(IDC_SAVE_AS);
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    ASSERT_TRUE(m_weekKeeper.m_kept.has_value());
    EXPECT_EQ(m_weekKeeper.m_kept->strSourceFile, strWeek);
    EXPECT_EQ(m_weekKeeper.m_kept->keptAt, m_clock.m_now);
    EXPECT_EQ(m_weekKeeper.m_kept->week[3].m_time.Format("%H:%M"), "07:16");
}

// A copy that cannot be kept is said once, after arming; the alarm stays armed.
TEST_F(TrayTest, ACopyThatCannotBeKeptIsSaidOnce)
{
    m_weekKeeper.m_failure = EStoreCause::AccessDenied;
    Start();
    Type(IDC_MINUTE, "16");
    Click(IDC_RUN);
    EXPECT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    QApplication::processEvents();
    EXPECT_EQ(m_messages.Texts(), QStringList{"The armed week could not be kept for the next start:\nAccess to "
                                              "/home/me/.local/state/dozemark/armed-week.dzm was denied."});
    Click(IDC_RUN);
    Click(IDC_RUN);
    QApplication::processEvents();
    EXPECT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_EQ(m_messages.m_shown.size(), 1u);
}

} // namespace

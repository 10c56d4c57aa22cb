#include "WakeDlgFixture.h"

#include "alarm/RunSnapshot.h"

#include "res/StringTable.h"
#include "dialogkit/DataExchange.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

namespace {

TEST_F(WakeDlgTest, StartState)
{
    Start();
    EXPECT_EQ(m_dlg->windowTitle(), "Dozemark");
    EXPECT_EQ(Tabs()->count(), 7);
    EXPECT_EQ(Tabs()->tabText(0), "Su");
    EXPECT_EQ(Tabs()->tabText(4), "Th");
    EXPECT_EQ(Tabs()->currentIndex(), 3);
    EXPECT_EQ(m_dlg->CurrentDay(), 3);
    EXPECT_EQ(Edit(IDC_DATE)->text(), "Wednesday, December 16, 2026");
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "7");
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "15");
    EXPECT_TRUE(Button(IDC_AM)->isChecked());
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_EQ(Slider()->value(), 500);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "500Hz");
    EXPECT_EQ(Edit(IDC_PERCENT)->text(), "");
    EXPECT_EQ(Edit(IDC_TIME_LEFT)->text(), "");
    EXPECT_EQ(Progress()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Item(IDC_SKIP_TODAY));
    // The week is spread from now, at the start of now's minute (the form
    // shows no seconds, so none hide in the entries): today, Monday next
    // week, Thursday tomorrow.
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 07:15:00");
    EXPECT_EQ(Moment(Day(1)), "Monday, December 21, 2026 07:15:00");
    EXPECT_EQ(Moment(Day(4)), "Thursday, December 17, 2026 07:15:00");
    // No optical drive: CD radio and track list off, refresh on, no message.
    EXPECT_FALSE(Item(IDC_CD)->isEnabled());
    EXPECT_FALSE(Item(IDC_TRACK)->isEnabled());
    EXPECT_TRUE(Item(IDC_CD_REFRESH)->isEnabled());
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(WakeDlgTest, ControlsFollowTheTemplateInTabOrder)
{
    // Keyboard focus visits the tab stops in template order, every radio
    // button one stop, and then the day tabs (with the CD controls enabled,
    // as they are with a drive and a disc).
    m_drives.m_drives = {"/dev/sr0/"};
    m_drives.m_tracks = {{"/dev/sr0/", 5}};
    Start();
    // clang-format off
    const int full[] = {IDC_SKIP_TODAY, IDC_UPDATE_TIME, IDC_HOUR, IDC_MINUTE, IDC_AM, IDC_PM, IDC_LOCAL,
                        IDC_MEDIA_FILE, IDC_BROWSE, IDC_CD, IDC_DRIVE, IDC_TRACK, IDC_CD_REFRESH, IDC_BEEP,
                        IDC_BEEP_SLIDER, IDC_DEFAULT_FREQ, IDC_SAVE_AS, IDC_LOAD, IDC_TEST, IDC_RUN, IDC_ABOUT, IDOK};
    // clang-format on
    Item(IDC_SKIP_TODAY)->setFocus();
    for (std::size_t i = 1; i < std::size(full); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget(), Item(full[i])) << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Tabs());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Item(IDC_SKIP_TODAY));
}

TEST_F(WakeDlgTest, KeysMoveWithinRadioGroupsAndBetweenDayTabs)
{
    Start();
    Type(IDC_MINUTE, "30");
    // Arrows move to the next button of the group and click it, wrapping.
    // clang-format off
    const struct {
        int nFrom;
        Qt::Key key;
        int nTo;
    } kArrows[] = {{IDC_AM, Qt::Key_Down, IDC_PM}, {IDC_PM, Qt::Key_Down, IDC_AM}, {IDC_BEEP, Qt::Key_Up, IDC_LOCAL},
                   {IDC_LOCAL, Qt::Key_Left, IDC_BEEP}};
    // clang-format on
    for (const auto& c : kArrows) {
        Item(c.nFrom)->setFocus();
        QTest::keyClick(Item(c.nFrom), c.key);
        EXPECT_EQ(QApplication::focusWidget(), Item(c.nTo)) << c.nFrom;
        EXPECT_TRUE(Button(c.nTo)->isChecked()) << c.nFrom;
        EXPECT_FALSE(Button(c.nFrom)->isChecked()) << c.nFrom;
    }
    // The CD button is off without a drive: the arrows pass over it.
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
    // Ctrl+Tab and friends switch the day tab, storing the day left.
    const struct {
        QKeyCombination keys;
        int nTab;
    } kTabKeys[] = {{Qt::CTRL | Qt::Key_Tab, 4},
                    {Qt::CTRL | Qt::Key_PageDown, 5},
                    {Qt::CTRL | Qt::Key_PageUp, 4},
                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 3},
                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 2}};
    for (const auto& k : kTabKeys) {
        QTest::keyClick(Edit(IDC_HOUR), k.keys.key(), k.keys.keyboardModifiers());
        EXPECT_EQ(Tabs()->currentIndex(), k.nTab);
        EXPECT_EQ(m_dlg->CurrentDay(), k.nTab);
    }
    EXPECT_EQ(Moment(Day(3)), "Wednesday, December 16, 2026 07:30:00");
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(Edit(IDC_HOUR), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs()->currentIndex(), 6);
    QTest::keyClick(Edit(IDC_HOUR), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
}

TEST_F(WakeDlgTest, SpinControlsWrapAndWriteDecimalText)
{
    Start();
    const struct {
        int nEdit;
        const char* start;
        int key;
        const char* expected;
    } cases[] = {
        // The 12-hour clock runs 1..12; minutes keep their two digits.
        {IDC_HOUR, "12", Qt::Key_Up, "1"},      {IDC_HOUR, "1", Qt::Key_Down, "12"},
        {IDC_HOUR, "7", Qt::Key_Up, "8"},       {IDC_MINUTE, "59", Qt::Key_Up, "00"},
        {IDC_MINUTE, "00", Qt::Key_Down, "59"}, {IDC_MINUTE, "07", Qt::Key_Up, "08"},
    };
    for (const auto& c : cases) {
        Type(c.nEdit, c.start);
        QTest::keyClick(Edit(c.nEdit), static_cast<Qt::Key>(c.key));
        EXPECT_EQ(Edit(c.nEdit)->text(), c.expected) << c.start;
    }
    // The arrows sit against the field's right edge and step it too.
    QWidget* pSpin = Item(IDC_HOUR_SPIN);
    EXPECT_EQ(pSpin->geometry().left(), Edit(IDC_HOUR)->geometry().right() + 1);
    Type(IDC_HOUR, "12");
    QTest::mouseClick(pSpin->childAt(pSpin->width() / 2, 2), Qt::LeftButton);
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "1");
    // The fields take digits only, the minute two at most.
    Type(IDC_HOUR, "");
    QTest::keyClicks(Edit(IDC_HOUR), "1a-2");
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "12");
    Type(IDC_MINUTE, "");
    QTest::keyClicks(Edit(IDC_MINUTE), "4 a-57");
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "45");
}

TEST(ParseDialogIntTest, ReadsIntegersAsTheDialogFrameworkDoes)
{
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"7", true, 7},
        {" 7 ", true, 7},
        {"\t7\t", true, 7},
        {"07", true, 7},
        {"0", true, 0},
        {" 0", true, 0},
        {"00", true, 0},
        {"-5", true, -5},
        {"+5", true, 5},
        {"-0", false, 0},
        {"+0", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"7 7", false, 0},
        {"ab", false, 0},
        {"7a", false, 0},
        {"-", false, 0},
        {"99999999999", true, 2147483647},
        {"-99999999999", true, -2147483647 - 1},
        // Only the first 31 characters count.
        {"                              7xyz", true, 7},
    };
    for (const auto& c : cases) {
        int n = 12345;
        EXPECT_EQ(ParseDialogInt(QString::fromLatin1(c.text), n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.value) << c.text;
        }
    }
}

TEST_F(WakeDlgTest, ValidationStopsAtTheFailingField)
{
    Start();
    const char* const kHour = "Hour: please enter a whole number from 1 to 12.";
    const char* const kMinute = "Minute: please enter a whole number from 0 to 59.";
    const struct {
        const char* hour;
        const char* minute;
        const char* message; // null: no failure
        int focus;
        int hourAfter, minuteAfter;
    } cases[] = {
        // A refused value never reaches its member.
        {"13", "30", kHour, IDC_HOUR, 7, 15},    {"", "30", kHour, IDC_HOUR, 7, 15},
        {"-1", "30", kHour, IDC_HOUR, 7, 15},    {"7", "ab", kMinute, IDC_MINUTE, 7, 15},
        {"7", "", kMinute, IDC_MINUTE, 7, 15},   {"7", "60", kMinute, IDC_MINUTE, 7, 15},
        {"7", "-0", kMinute, IDC_MINUTE, 7, 15}, {"7", "7 7", kMinute, IDC_MINUTE, 7, 15},
        {"7", " 7 ", nullptr, 0, 7, 7},          {"7", "07", nullptr, 0, 7, 7},
        {"12", "59", nullptr, 0, 12, 59},        {"0", "30", nullptr, 0, 0, 30}, // midnight with AM
    };
    // A cancelled Save As reads the form (and stores it in the entry); one
    // that fails asks for no file.
    for (const auto& c : cases) {
        Type(IDC_HOUR, "7");
        Type(IDC_MINUTE, "15");
        Type(IDC_MEDIA_FILE, "before");
        Click(IDC_SAVE_AS);
        m_messages.m_shown.clear();
        Item(IDC_SKIP_TODAY)->setFocus();
        Type(IDC_HOUR, c.hour);
        Type(IDC_MINUTE, c.minute);
        Type(IDC_MEDIA_FILE, "typed");
        const std::size_t nDialogs = m_files.m_calls.size();
        Click(IDC_SAVE_AS);
        EXPECT_EQ(m_files.m_calls.size(), nDialogs + (c.message ? 0 : 1)) << c.hour << ":" << c.minute;
        EXPECT_EQ(m_dlg->Form().nHour, c.hourAfter) << c.hour;
        EXPECT_EQ(m_dlg->Form().nMinute, c.minuteAfter) << c.minute;
        if (c.message) {
            ASSERT_EQ(m_messages.m_shown.size(), 1u);
            EXPECT_EQ(m_messages.m_shown[0].strText, c.message);
            EXPECT_EQ(m_messages.m_shown[0].icon, CMessageBox::Icon::Exclamation);
            EXPECT_EQ(QApplication::focusWidget(), Item(c.focus));
            EXPECT_EQ(Edit(c.focus)->selectedText(), Edit(c.focus)->text());
            EXPECT_EQ(m_dlg->Form().strMediaFile, "before"); // later members are not read
        } else {
            EXPECT_TRUE(m_messages.m_shown.empty());
            EXPECT_EQ(m_dlg->Form().strMediaFile, "typed");
        }
    }
}

TEST_F(WakeDlgTest, WritingClampsWhatTheControlsCannotShow)
{
    Start();
    // Showing a week writes today's entry through the exchange; no drive, so
    // no track list.
    ShowKeptWeek([](CWeek& week) {
        week[3].m_nSkip = 5;
        week[3].m_nBeepFreq = 20000;
        week[3].m_nTrack = 3;
    });
    EXPECT_EQ(m_dlg->Form().nSkip, 0);
    EXPECT_EQ(SkipBox()->checkState(), Qt::Unchecked);
    EXPECT_EQ(Slider()->value(), 15000);
    EXPECT_EQ(TrackList()->currentIndex(), -1);
    ShowKeptWeek([](CWeek& week) { week[3].m_nSkip = 2; });
    EXPECT_EQ(SkipBox()->checkState(), Qt::PartiallyChecked);
    Click(IDC_SAVE_AS); // cancelled: the form is read
    EXPECT_EQ(m_dlg->Form().nSkip, 2);
    EXPECT_EQ(m_dlg->Form().nBeepFreq, 15000);
    EXPECT_EQ(m_dlg->Form().nTrack, -1);
}

// Each group of the run's snapshot, alone unusable, disables its controls
// and no others; the whole snapshot usable enables them all again.
TEST_F(WakeDlgTest, LockGroups)
{
    m_drives.m_drives = {"/dev/sr0/"};
    m_drives.m_tracks = {{"/dev/sr0/", 5}};
    Start();
    const struct {
        std::function<void(CRunSnapshot&)> lock;
        std::vector<int> locked;
    } groups[] = {
        {[](CRunSnapshot& s) { s.bCd = false; }, {IDC_CD, IDC_TRACK}},
        {[](CRunSnapshot& s) { s.bCdRefresh = false; }, {IDC_CD_REFRESH}},
        {[](CRunSnapshot& s) { s.bLocal = false; }, {IDC_LOCAL, IDC_MEDIA_FILE, IDC_BROWSE}},
        {[](CRunSnapshot& s) { s.bBeep = false; }, {IDC_BEEP}},
        {[](CRunSnapshot& s) { s.bDayOptions = false; }, {IDC_SKIP_TODAY, IDC_UPDATE_TIME}},
        {[](CRunSnapshot& s) { s.bTime = false; }, {IDC_HOUR, IDC_MINUTE, IDC_AM, IDC_PM}},
        {[](CRunSnapshot& s) { s.bFileCommands = false; }, {IDC_SAVE_AS, IDC_LOAD, IDC_ABOUT, IDC_DRIVE}},
        {[](CRunSnapshot& s) { s.run.bEnabled = false; }, {IDC_RUN}},
        {[](CRunSnapshot& s) { s.test.bEnabled = false; }, {IDC_TEST}},
    };
    std::vector<int> all;
    for (const auto& control : kWakeControls)
        all.push_back(control.first);
    const CRunSnapshot idle = PresentRun(m_dlg->AlarmRun());
    for (const auto& g : groups) {
        CRunSnapshot shot = idle;
        g.lock(shot);
        View().ShowRun(shot);
        for (int nID : all) {
            const bool bInGroup = std::find(g.locked.begin(), g.locked.end(), nID) != g.locked.end();
            EXPECT_EQ(Item(nID)->isEnabled(), !bInGroup) << nID;
        }
        View().ShowRun(idle);
        for (int nID : all)
            EXPECT_TRUE(Item(nID)->isEnabled()) << nID;
    }
    // Without a disc the CD controls stay locked, whatever the run allows.
    m_drives.m_tracks.clear();
    Click(IDC_CD_REFRESH);
    m_messages.m_shown.clear();
    View().ShowRun(idle);
    EXPECT_FALSE(Item(IDC_CD)->isEnabled());
    EXPECT_FALSE(Item(IDC_TRACK)->isEnabled());
    // Unlocking the CD group enables the drive list and refresh too.
    Item(IDC_DRIVE)->setEnabled(false);
    Item(IDC_CD_REFRESH)->setEnabled(false);
    static_cast<CFormView&>(*m_dlg).LockCdControls(false);
    EXPECT_TRUE(Item(IDC_DRIVE)->isEnabled());
    EXPECT_TRUE(Item(IDC_CD_REFRESH)->isEnabled());
}

TEST_F(WakeDlgTest, TooltipsWhereTheStringTableHasThem)
{
    Start();
    // A tip on each control the table has a text for, none on the others.
    for (const auto& [nID, pszSymbol] : kWakeControls)
        EXPECT_EQ(Item(nID)->toolTip().isEmpty(), LoadResString(nID).isEmpty()) << pszSymbol;
    for (int nID : {IDC_SAVE_AS, IDC_BEEP_SLIDER, IDC_BROWSE, IDC_RUN})
        EXPECT_FALSE(Item(nID)->toolTip().isEmpty()) << nID;
    for (int nID : {IDC_HOUR, IDC_AM, IDC_PM, IDC_TRACK, IDOK, IDC_DATE, IDC_DAY_TAB})
        EXPECT_EQ(Item(nID)->toolTip(), "") << nID;
    // The Run button's tip says what a press does now.
    const QString strIdle = Item(IDC_RUN)->toolTip();
    Click(IDC_RUN);
    ASSERT_TRUE(m_dlg->AlarmRun().IsArmedOrRinging());
    EXPECT_EQ(Item(IDC_RUN)->toolTip(), LoadResString(IDS_RUN_STOP));
    Click(IDC_RUN);
    EXPECT_EQ(Item(IDC_RUN)->toolTip(), strIdle);
}

TEST_F(WakeDlgTest, EveryControlHasAnAccessibleName)
{
    Start();
    const auto name = [](QWidget* p) { return QAccessible::queryAccessibleInterface(p)->text(QAccessible::Name); };
    const std::map<int, QString> names = {
        {IDC_SKIP_TODAY, "Skip Today"},
        {IDC_UPDATE_TIME, "Update Time"},
        {IDC_HOUR, "Hour"},
        {IDC_HOUR_SPIN, "Hour arrows"},
        {IDC_MINUTE, "Minute"},
        {IDC_MINUTE_SPIN, "Minute arrows"},
        {IDC_AM, "AM"},
        {IDC_PM, "PM"},
        {IDC_LOCAL, "Local"},
        {IDC_MEDIA_FILE, "Media file"},
        {IDC_BROWSE, "Browse"},
        {IDC_CD, "CD"},
        {IDC_DRIVE, "Drive"},
        {IDC_TRACK, "Track"},
        {IDC_CD_REFRESH, "CD Refresh"},
        {IDC_BEEP, "Beep"},
        {IDC_BEEP_SLIDER, "Beep frequency"},
        {IDC_DEFAULT_FREQ, "Default"},
        {IDC_SAVE_AS, "Save As"},
        {IDC_LOAD, "Load"},
        {IDC_TEST, "Test"},
        {IDC_RUN, "Run"},
        {IDC_ABOUT, "About"},
        {IDOK, "Exit"},
        {IDC_BEEP_FREQ, "Frequency"},
        {IDC_DATE, "Date"},
        {IDC_PROGRESS, "Progress"},
        {IDC_PERCENT, "Percent"},
        {IDC_TIME_LEFT, "Time left"},
        {IDC_DAY_TAB, "Days"},
    };
    for (const auto& [nID, strName] : names)
        EXPECT_EQ(name(Item(nID)), strName) << nID;
    // Names carry no line break; the arrows are named after their fields.
    QStringList all;
    for (QWidget* p : m_dlg->findChildren<QWidget*>())
        all << name(p);
    for (const QString& str : all)
        EXPECT_FALSE(str.contains(u'\n')) << str.toStdString();
    for (const char* psz : {"Drive Letter", "Track Num", "Hour up", "Hour down", "Minute up", "Minute down"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(psz))) << psz;
    // The radio buttons are radio buttons to a screen reader.
    for (int nID : {IDC_AM, IDC_PM, IDC_LOCAL, IDC_CD, IDC_BEEP})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Item(nID))->role(), QAccessible::RadioButton) << nID;
    // Names follow the captions.
    Click(IDC_RUN);
    EXPECT_EQ(name(Item(IDC_RUN)), "Stop");
    Click(IDC_RUN);
    EXPECT_EQ(name(Item(IDC_RUN)), "Run");
    // Every control of the window, captioned or not, has a name to read out.
    for (QWidget* p : m_dlg->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (p->objectName().isEmpty())
            continue;
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(p);
        ASSERT_TRUE(pAccessible);
        EXPECT_FALSE(pAccessible->text(QAccessible::Name).isEmpty()) << p->metaObject()->className();
    }
}

TEST_F(WakeDlgTest, EnterAndEscapeEndTheWindow)
{
    Start();
    QTest::keyClick(Edit(IDC_MEDIA_FILE), Qt::Key_Return);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), QDialog::Accepted);
    Start();
    QTest::keyClick(Item(IDC_SKIP_TODAY), Qt::Key_Escape);
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), QDialog::Rejected);
}

TEST_F(WakeDlgTest, AssistiveChangesAreTheUsersOwn)
{
    Start();
    // Choosing PM through its accessible action is a click: PM checked, AM
    // cleared, and the entry follows.
    QAccessibleInterface* pPm = QAccessible::queryAccessibleInterface(Button(IDC_PM));
    ASSERT_TRUE(pPm && pPm->actionInterface());
    pPm->actionInterface()->doAction(pPm->actionInterface()->actionNames().value(0));
    EXPECT_TRUE(Button(IDC_PM)->isChecked());
    EXPECT_FALSE(Button(IDC_AM)->isChecked());
    EXPECT_EQ(Day(3).m_nPM, 1);
    EXPECT_TRUE(pPm->state().checked);
    QAccessibleInterface* pSlider = QAccessible::queryAccessibleInterface(Slider());
    ASSERT_TRUE(pSlider && pSlider->valueInterface());
    pSlider->valueInterface()->setCurrentValue(1000);
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "1000Hz");
    QAccessibleInterface* pUpdate = QAccessible::queryAccessibleInterface(Button(IDC_UPDATE_TIME));
    ASSERT_TRUE(pUpdate && pUpdate->actionInterface());
    m_clock.m_now = CTime(2026, 12, 18, 9, 0, 0);
    pUpdate->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is animated: the click lands a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Tabs()->currentIndex() == 5; }));
}

} // namespace

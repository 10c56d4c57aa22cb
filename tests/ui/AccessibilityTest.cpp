// What a screen reader is told of the window's day tabs and edit fields.
#include "WakeDlgFixture.h"

#include "dialogkit/SpinButtonCtrl.h"

#include <QAccessible>

namespace {

class AccessibilityTest : public WakeDlgTest {
protected:
    static QAccessibleInterface* Accessible(QWidget* p) { return QAccessible::queryAccessibleInterface(p); }
    QAccessibleInterface* TabList() const { return Accessible(Tabs()); }
    // The page tabs among the tab list's children, in order.
    std::vector<QAccessibleInterface*> PageTabs() const
    {
        std::vector<QAccessibleInterface*> tabs;
        for (int i = 0; i < TabList()->childCount(); ++i)
            if (QAccessibleInterface* p = TabList()->child(i); p && p->role() == QAccessible::PageTab)
                tabs.push_back(p);
        return tabs;
    }
    // Which tabs read selected and which read focused, as "S" and "F" by tab.
    QStringList TabStates() const
    {
        QStringList states;
        for (QAccessibleInterface* p : PageTabs())
            states << QString(p->state().selected ? "S" : "") + (p->state().focused ? "F" : "");
        return states;
    }
};

TEST_F(AccessibilityTest, DayTabsAreReadAsFullDayNames)
{
    Start();
    ASSERT_EQ(TabList()->role(), QAccessible::PageTabList);
    EXPECT_EQ(TabList()->text(QAccessible::Name), "Days");
    const std::vector<QAccessibleInterface*> tabs = PageTabs();
    const QStringList days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    ASSERT_EQ(tabs.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tabs[i]->text(QAccessible::Name), days[i]);
        EXPECT_EQ(tabs[i]->parent(), TabList());
        EXPECT_EQ(TabList()->indexOfChild(tabs[i]), i);
        EXPECT_EQ(tabs[i]->rect(), QRect(Tabs()->mapToGlobal(Tabs()->tabRect(i).topLeft()), Tabs()->tabRect(i).size()));
    }
    // The screen shows the short captions still.
    EXPECT_EQ(Tabs()->tabText(2), "T");
    EXPECT_EQ(Tabs()->tabText(6), "S");
}

TEST_F(AccessibilityTest, OnlyTheFocusedControlReadsFocused)
{
    Start();
    // Focus on Skip Today: the current tab is selected, not focused.
    ASSERT_EQ(QApplication::focusWidget(), Item(IDC_SKIP_TODAY));
    EXPECT_EQ(TabStates(), QStringList({"", "", "", "S", "", "", ""}));
    EXPECT_FALSE(TabList()->state().focused);
    EXPECT_TRUE(Accessible(Item(IDC_SKIP_TODAY))->state().focused);

    // Focus on the tabs: the tab list holds it, no single tab.
    Tabs()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Tabs()->hasFocus());
    EXPECT_TRUE(TabList()->state().focused);
    EXPECT_EQ(TabStates(), QStringList({"", "", "", "S", "", "", ""}));
    EXPECT_FALSE(Accessible(Item(IDC_SKIP_TODAY))->state().focused);

    // Selecting a tab through its action is the user's change of day.
    QAccessibleInterface* pFriday = PageTabs()[5];
    ASSERT_TRUE(pFriday->actionInterface());
    pFriday->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_dlg->CurrentDay(), 5);
    EXPECT_EQ(TabStates(), QStringList({"", "", "", "", "", "S", ""}));

    // Focus moved on: nothing in the tab list reads focused.
    Edit(IDC_MEDIA_FILE)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Edit(IDC_MEDIA_FILE)->hasFocus());
    EXPECT_FALSE(TabList()->state().focused);
    EXPECT_EQ(TabStates(), QStringList({"", "", "", "", "", "S", ""}));
    EXPECT_TRUE(Accessible(Edit(IDC_MEDIA_FILE))->state().focused);
}

TEST_F(AccessibilityTest, HourAndMinuteAreSpinBoxesWithTheirRange)
{
    Start();
    struct {
        int nID;
        const char* pszName;
        int nValue;
    } const fields[] = {{IDC_HOUR, "Hour", 7}, {IDC_MINUTE, "Minute", 15}};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.pszName);
        QAccessibleInterface* p = Accessible(Edit(field.nID));
        const CSpinButtonCtrl* pSpin = CSpinButtonCtrl::OfBuddy(Edit(field.nID));
        ASSERT_TRUE(pSpin);
        EXPECT_EQ(p->role(), QAccessible::SpinBox);
        EXPECT_EQ(p->text(QAccessible::Name), field.pszName);
        EXPECT_TRUE(p->state().editable);
        EXPECT_FALSE(p->state().readOnly);
        ASSERT_TRUE(p->valueInterface() && p->textInterface() && p->editableTextInterface());
        EXPECT_EQ(p->valueInterface()->currentValue(), field.nValue);
        EXPECT_EQ(p->valueInterface()->minimumValue(), pSpin->Lower());
        EXPECT_EQ(p->valueInterface()->maximumValue(), pSpin->Upper());
        EXPECT_EQ(p->textInterface()->text(0, -1), QString::number(field.nValue));
    }
    EXPECT_EQ(Accessible(Edit(IDC_MINUTE))->valueInterface()->minimumValue(), 0);
    EXPECT_EQ(Accessible(Edit(IDC_MINUTE))->valueInterface()->maximumValue(), 59);

    // The value follows the arrows, and the range the window sets at the time.
    QAccessibleInterface* pHour = Accessible(Edit(IDC_HOUR));
    CSpinButtonCtrl* pHourSpin = CSpinButtonCtrl::OfBuddy(Edit(IDC_HOUR));
    pHourSpin->Step(1);
    EXPECT_EQ(pHour->valueInterface()->currentValue(), 8);
    pHourSpin->SetRange(0, 23);
    EXPECT_EQ(pHour->valueInterface()->minimumValue(), 0);
    EXPECT_EQ(pHour->valueInterface()->maximumValue(), 23);
    // A field that reads as no number has no value.
    Type(IDC_HOUR, "");
    EXPECT_FALSE(pHour->valueInterface()->currentValue().isValid());
}

TEST_F(AccessibilityTest, SpinBoxesAreEditedAsTypingEditsThem)
{
    Start();
    QAccessibleInterface* pMinute = Accessible(Edit(IDC_MINUTE));
    ASSERT_TRUE(pMinute->valueInterface() && pMinute->editableTextInterface());
    // Setting the value writes the number, kept within the range.
    pMinute->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "30");
    pMinute->valueInterface()->setCurrentValue(75);
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "59");
    // Text goes through the field's validator: digits only.
    pMinute->editableTextInterface()->replaceText(0, 2, QStringLiteral("42"));
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "42");
    pMinute->editableTextInterface()->insertText(1, QStringLiteral("x"));
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "42");
    pMinute->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "2");
    pMinute->editableTextInterface()->deleteText(1, 1);
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "2");
    pMinute->setText(QAccessible::Value, QStringLiteral("5"));
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), "5");
    // While the alarm runs the time is locked: no change gets through.
    Click(IDC_RUN);
    ASSERT_FALSE(Edit(IDC_MINUTE)->isEnabled());
    const QString strArmed = Edit(IDC_MINUTE)->text();
    pMinute->valueInterface()->setCurrentValue(20);
    pMinute->editableTextInterface()->insertText(0, QStringLiteral("1"));
    EXPECT_EQ(Edit(IDC_MINUTE)->text(), strArmed);
    Click(IDC_RUN);
}

TEST_F(AccessibilityTest, ReadOnlyFieldsAreTextToReadOnly)
{
    Start();
    // As the countdown shows them.
    Type(IDC_TIME_LEFT, QStringLiteral("0Day 00:44:18"));
    Type(IDC_PERCENT, QStringLiteral("25%"));
    for (int nID : {IDC_TIME_LEFT, IDC_PERCENT, IDC_DATE, IDC_BEEP_FREQ}) {
        SCOPED_TRACE(Edit(nID)->accessibleName().toStdString());
        QAccessibleInterface* p = Accessible(Edit(nID));
        EXPECT_EQ(p->role(), QAccessible::EditableText);
        EXPECT_TRUE(p->state().readOnly);
        EXPECT_FALSE(p->state().editable);
        EXPECT_EQ(p->editableTextInterface(), nullptr);
        EXPECT_EQ(p->valueInterface(), nullptr);
        ASSERT_TRUE(p->textInterface());
        EXPECT_FALSE(Edit(nID)->text().isEmpty());
        EXPECT_EQ(p->textInterface()->text(0, -1), Edit(nID)->text());
        EXPECT_EQ(p->text(QAccessible::Value), Edit(nID)->text());
        const QString strBefore = Edit(nID)->text();
        p->setText(QAccessible::Value, QStringLiteral("changed"));
        EXPECT_EQ(Edit(nID)->text(), strBefore);
    }
    // The media path is a plain field the user types in.
    QAccessibleInterface* pMedia = Accessible(Edit(IDC_MEDIA_FILE));
    EXPECT_EQ(pMedia->role(), QAccessible::EditableText);
    EXPECT_TRUE(pMedia->state().editable);
    EXPECT_FALSE(pMedia->state().readOnly);
    ASSERT_TRUE(pMedia->editableTextInterface());
    pMedia->editableTextInterface()->insertText(0, QStringLiteral("/tmp/wake.wav"));
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/tmp/wake.wav");
}

TEST_F(AccessibilityTest, TextCaretAndSelectionAreTheFields)
{
    Start();
    Type(IDC_MEDIA_FILE, QStringLiteral("/music/wake up.ogg"));
    QAccessibleTextInterface* pText = Accessible(Edit(IDC_MEDIA_FILE))->textInterface();
    ASSERT_TRUE(pText);
    EXPECT_EQ(pText->characterCount(), 18);
    EXPECT_EQ(pText->text(7, 11), "wake");
    EXPECT_EQ(pText->text(15, 99), "ogg");
    int nStart = -1, nEnd = -1;
    EXPECT_EQ(pText->textAtOffset(8, QAccessible::WordBoundary, &nStart, &nEnd), "wake");
    pText->setSelection(0, 7, 11);
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->selectedText(), "wake");
    ASSERT_EQ(pText->selectionCount(), 1);
    pText->selection(0, &nStart, &nEnd);
    EXPECT_EQ(std::make_pair(nStart, nEnd), std::make_pair(7, 11));
    pText->removeSelection(0);
    EXPECT_EQ(pText->selectionCount(), 0);
    pText->setCursorPosition(3);
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->cursorPosition(), 3);
    EXPECT_EQ(pText->cursorPosition(), 3);
    // A character's place on the screen leads back to it.
    const QRect rc = pText->characterRect(7);
    ASSERT_TRUE(rc.isValid());
    EXPECT_EQ(pText->offsetAtPoint(rc.topLeft() + QPoint(1, rc.height() / 2)), 7);
    EXPECT_FALSE(pText->characterRect(18).isValid());
}

} // namespace

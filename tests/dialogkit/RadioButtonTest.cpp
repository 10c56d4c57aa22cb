#include "PrintQt.h"
#include "dialogkit/RadioButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Two groups, as the main window has them: AM and PM, and three media
// kinds, each button a tab stop of its own.
class RadioButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRadioButton::MakeGroup({m_pAm, m_pPm});
        CRadioButton::MakeGroup({m_pLocal, m_pCd, m_pBeep});
        m_pAm->setChecked(true);
        m_pLocal->setChecked(true);
        m_dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dlg));
        m_pAm->setFocus();
    }

    // The checked buttons, by caption.
    std::string Checked() const
    {
        std::string str;
        for (const CRadioButton* p : m_dlg.findChildren<CRadioButton*>())
            if (p->isChecked())
                str += (str.empty() ? "" : " ") + p->text().remove(u'&').toStdString();
        return str;
    }

    QDialog m_dlg;
    CRadioButton* m_pAm = new CRadioButton(QStringLiteral("AM"), &m_dlg);
    CRadioButton* m_pPm = new CRadioButton(QStringLiteral("PM"), &m_dlg);
    CRadioButton* m_pLocal = new CRadioButton(QStringLiteral("&Local"), &m_dlg);
    CRadioButton* m_pCd = new CRadioButton(QStringLiteral("CD"), &m_dlg);
    CRadioButton* m_pBeep = new CRadioButton(QStringLiteral("Beep"), &m_dlg);
};

TEST_F(RadioButtonTest, EachButtonIsATabStop)
{
    std::string strOrder;
    for (int i = 0; i < 5; ++i) {
        strOrder += QApplication::focusWidget()->property("text").toString().remove(u'&').toStdString() + " ";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(strOrder, "AM PM Local CD Beep ");
    EXPECT_EQ(Checked(), "AM Local"); // moving the focus checks nothing
}

TEST_F(RadioButtonTest, AClickChecksItsButtonAndClearsOnlyItsGroup)
{
    QTest::mouseClick(m_pPm, Qt::LeftButton);
    EXPECT_EQ(Checked(), "PM Local");
    QTest::mouseClick(m_pBeep, Qt::LeftButton);
    EXPECT_EQ(Checked(), "PM Beep");
    // A second click leaves it checked.
    QTest::mouseClick(m_pBeep, Qt::LeftButton);
    EXPECT_EQ(Checked(), "PM Beep");
}

// The arrows move round the group to the next enabled button, check it and
// click it, so the window's handler runs; disabled buttons are passed over.
TEST_F(RadioButtonTest, ArrowsMoveRoundTheGroupAndClick)
{
    m_pCd->setEnabled(false);
    QSignalSpy beepClicked(m_pBeep, &QAbstractButton::clicked);
    const struct {
        Qt::Key key;
        const char* focus;
        const char* checked;
    } steps[] = {
        {Qt::Key_Down, "Beep", "AM Beep"},    // over the disabled CD
        {Qt::Key_Right, "Local", "AM Local"}, // round to the first
        {Qt::Key_Up, "Beep", "AM Beep"},
        {Qt::Key_Left, "Local", "AM Local"},
    };
    m_pLocal->setFocus();
    for (const auto& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(QApplication::focusWidget()->property("text").toString().remove(u'&'), s.focus) << s.key;
        EXPECT_EQ(Checked(), s.checked) << s.key;
    }
    EXPECT_EQ(beepClicked.count(), 2);

    // A group of one enabled button stays where it is.
    m_pBeep->setEnabled(false);
    QTest::keyClick(m_pLocal, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), m_pLocal);
    EXPECT_EQ(Checked(), "AM Local");
}

// A screen reader meets radio buttons, named without the mnemonic marker,
// and its action is the click.
TEST_F(RadioButtonTest, ScreenReadersCheckThemAsAClickDoes)
{
    QAccessibleInterface* pLocal = QAccessible::queryAccessibleInterface(m_pLocal);
    QAccessibleInterface* pCd = QAccessible::queryAccessibleInterface(m_pCd);
    ASSERT_TRUE(pLocal && pCd);
    EXPECT_EQ(pLocal->role(), QAccessible::RadioButton);
    EXPECT_EQ(pLocal->text(QAccessible::Name), "Local");
    EXPECT_TRUE(pLocal->state().checkable);
    EXPECT_TRUE(pLocal->state().checked);
    EXPECT_FALSE(pCd->state().checked);

    QSignalSpy cdClicked(m_pCd, &QAbstractButton::clicked);
    pCd->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Checked(), "AM CD");
    EXPECT_TRUE(pCd->state().checked);
    EXPECT_FALSE(pLocal->state().checked);
    EXPECT_EQ(cdClicked.count(), 1);

    m_pBeep->setEnabled(false);
    QAccessibleInterface* pBeep = QAccessible::queryAccessibleInterface(m_pBeep);
    EXPECT_FALSE(pBeep->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    pBeep->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Checked(), "AM CD");
}

} // namespace

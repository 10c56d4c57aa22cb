#include "PrintQt.h"
#include "dialogkit/EditCtrl.h"
#include "dialogkit/SpinButtonCtrl.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDialog>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// An hour field with its up-down control, laid out as the main window does.
class SpinButtonCtrlTest : public ::testing::Test {
protected:
    SpinButtonCtrlTest()
    {
        m_pEdit->setAccessibleName(QStringLiteral("Hour"));
        m_pEdit->setGeometry(10, 10, 60, 20);
        m_pSpin = new CSpinButtonCtrl(m_pEdit, &m_dlg);
        m_pSpin->AttachToBuddy(12);
    }

    QDialog m_dlg;
    CEditCtrl* m_pEdit = new CEditCtrl(&m_dlg);
    CSpinButtonCtrl* m_pSpin = nullptr;
};

TEST_F(SpinButtonCtrlTest, StepsWrapRoundTheRange)
{
    const struct {
        int nLower, nUpper, nDigits;
        const char* text; // in the field before the step
        int nDelta;
        const char* expected;
    } cases[] = {
        {1, 12, 1, "7", 1, "8"},   {1, 12, 1, "7", -1, "6"},   {1, 12, 1, "12", 1, "1"},   {1, 12, 1, "1", -1, "12"},
        {0, 59, 2, "59", 1, "00"}, {0, 59, 2, "00", -1, "59"}, {0, 59, 2, " 5 ", 1, "06"}, // read as the exchange reads
                                                                                           // it
        {0, 23, 1, "23", 1, "0"},
    };
    for (const auto& c : cases) {
        m_pSpin->SetRange(c.nLower, c.nUpper);
        m_pSpin->SetDigits(c.nDigits);
        m_pEdit->setText(QString::fromLatin1(c.text));
        m_pSpin->Step(c.nDelta);
        EXPECT_EQ(m_pEdit->text(), QString::fromLatin1(c.expected)) << c.text << " by " << c.nDelta;
    }
}

// A field that holds no number of the range steps from the control's last
// position, which starts at the lower end.
TEST_F(SpinButtonCtrlTest, StepsFromItsOwnPositionWhenTheFieldHoldsNoNumberOfTheRange)
{
    m_pSpin->SetRange(1, 12);
    const struct {
        const char* text;
        int nDelta;
        const char* expected;
    } steps[] = {
        {"", 1, "2"}, {"5", -1, "4"}, {"abc", 1, "5"}, {"13", 1, "6"}, {"0", -1, "5"},
    };
    for (const auto& s : steps) {
        m_pEdit->setText(QString::fromLatin1(s.text));
        m_pSpin->Step(s.nDelta);
        EXPECT_EQ(m_pEdit->text(), QString::fromLatin1(s.expected)) << s.text;
    }
}

// The arrows and the Up and Down keys typed in the field step it; a
// disabled control steps nothing.
TEST_F(SpinButtonCtrlTest, ArrowsAndKeysStep)
{
    m_pSpin->SetRange(0, 59);
    m_pSpin->SetDigits(2);
    m_dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg));
    m_pEdit->setText(QStringLiteral("30"));
    const QList<QToolButton*> arrows = m_pSpin->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(m_pEdit->text(), "31");
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    EXPECT_EQ(m_pEdit->text(), "29");
    QTest::keyClick(m_pEdit, Qt::Key_Up);
    EXPECT_EQ(m_pEdit->text(), "30");
    QTest::keyClick(m_pEdit, Qt::Key_Down);
    EXPECT_EQ(m_pEdit->text(), "29");
    EXPECT_EQ(arrows[0]->accessibleName(), "Hour up");
    EXPECT_EQ(arrows[1]->accessibleName(), "Hour down");

    m_pSpin->setEnabled(false);
    m_pSpin->Step(1);
    QTest::keyClick(m_pEdit, Qt::Key_Up);
    EXPECT_EQ(m_pEdit->text(), "29");
}

// The control takes its width from the field's right end, and the field
// knows it by it.
TEST_F(SpinButtonCtrlTest, SitsAgainstItsBuddyAndIsFoundByIt)
{
    EXPECT_EQ(m_pEdit->geometry(), QRect(10, 10, 48, 20));
    EXPECT_EQ(m_pSpin->geometry(), QRect(58, 10, 12, 20));
    EXPECT_EQ(CSpinButtonCtrl::OfBuddy(m_pEdit), m_pSpin);
    const CEditCtrl other(&m_dlg);
    EXPECT_EQ(CSpinButtonCtrl::OfBuddy(&other), nullptr);
    EXPECT_EQ(CSpinButtonCtrl::OfBuddy(nullptr), nullptr);
}

// While a control steps it, a screen reader meets the field as a spin box
// with the control's range; a value set through it stays in the range.
TEST_F(SpinButtonCtrlTest, ItsBuddyIsASpinBoxToAScreenReader)
{
    m_pSpin->SetRange(1, 12);
    m_pEdit->setText(QStringLiteral("7"));
    QAccessibleInterface* pField = QAccessible::queryAccessibleInterface(m_pEdit);
    ASSERT_TRUE(pField);
    EXPECT_EQ(pField->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* pValue = pField->valueInterface();
    ASSERT_TRUE(pValue);
    EXPECT_EQ(pValue->currentValue().toInt(), 7);
    EXPECT_EQ(pValue->minimumValue().toInt(), 1);
    EXPECT_EQ(pValue->maximumValue().toInt(), 12);
    for (const auto& [nSet, strText] : {std::pair{9, "9"}, std::pair{40, "12"}, std::pair{-3, "1"}}) {
        pValue->setCurrentValue(nSet);
        EXPECT_EQ(m_pEdit->text(), strText) << nSet;
    }

    CEditCtrl plain(&m_dlg);
    QAccessibleInterface* pPlain = QAccessible::queryAccessibleInterface(&plain);
    EXPECT_EQ(pPlain->role(), QAccessible::EditableText);
    EXPECT_EQ(pPlain->valueInterface(), nullptr);
}

} // namespace

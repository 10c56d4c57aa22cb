/*
 * Runs a data exchange object against live Qt controls in both directions: built with true it
 * reads a control into a variable, built with false it writes the variable into the control. The
 * tests share a dialog that must be the active window, since a failed read is judged partly by
 * where the keyboard focus lands. Failure messages go to a recorder, given either as an object
 * with Show or as a plain function, so no real box opens and blocks the run.
 */
#include "PrintQt.h"
#include "dialogkit/DataExchange.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A message box as the program's are used: Show(parent, text), with a
// further argument that has a default.
struct SRecordingMessageBox {
    std::vector<std::pair<QWidget*, QString>> shown;
    void Show(QWidget* pParent, const QString& strText, int /*nIcon*/ = 0) { shown.emplace_back(pParent, strText); }
};

// A dialog with a field, and another one that holds the focus until a
// failed read of the field takes it.
class DataExchangeTest : public ::testing::Test {
protected:
    // The focus asked for before the dialog shows only takes effect once the window is active,
    // hence the wait before hasFocus() is checked. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        m_pOther->setFocus();
        m_dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dlg));
        ASSERT_TRUE(m_pOther->hasFocus());
    }

    // Declared ahead of the edits because their initialisers take it as parent; it also deletes
    // them, so the raw pointers need no cleanup.
    QDialog m_dlg;
    QLineEdit* m_pEdit = new QLineEdit(&m_dlg);
    QLineEdit* m_pOther = new QLineEdit(&m_dlg);
    SRecordingMessageBox m_messageBox;
};

TEST_F(DataExchangeTest, ReadingANumberChecksItsRange)
{
    const struct {
        const char* text;
        int nMin, nMax;
        bool ok;
        int value; // when ok
    } cases[] = {
        {"7", 1, 12, true, 7},   {"1", 1, 12, true, 1},   {"12", 1, 12, true, 12}, {" 09 ", 0, 59, true, 9},
        {"-3", -5, 5, true, -3}, {"0", 1, 12, false, 0},  {"13", 1, 12, false, 0}, {"", 0, 59, false, 0},
        {"7a", 0, 59, false, 0}, {"60", 0, 59, false, 0}, {"-1", 0, 59, false, 0},
    };
    for (const auto& c : cases) {
        m_messageBox.shown.clear();
        // A failed row leaves the focus on m_pEdit; without this reset the next failing row would
        // pass its focus check even if the read moved nothing.
        m_pOther->setFocus();
        m_pEdit->setText(QString::fromLatin1(c.text));
        // No row expects 42, so both a good read that stores nothing and a failed read that stores
        // something are caught.
        int n = 42;
        CDataExchange dx(true, m_messageBox, &m_dlg);
        EXPECT_EQ(dx.Int(m_pEdit, n, c.nMin, c.nMax, QStringLiteral("Hour: out of range.")), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.value) << c.text;
            EXPECT_TRUE(m_messageBox.shown.empty()) << c.text;
            EXPECT_TRUE(m_pOther->hasFocus()) << c.text;
            continue;
        }
        // The member keeps its value; the user reads why over the dialog,
        // and the field takes the focus with its text selected to retype.
        EXPECT_EQ(n, 42) << c.text;
        // Fatal, because the next lines index shown[0].
        ASSERT_EQ(m_messageBox.shown.size(), 1u) << c.text;
        EXPECT_EQ(m_messageBox.shown[0].first, &m_dlg);
        EXPECT_EQ(m_messageBox.shown[0].second, "Hour: out of range.");
        EXPECT_TRUE(m_pEdit->hasFocus()) << c.text;
        // For the empty text this only shows that nothing is selected.
        EXPECT_EQ(m_pEdit->selectedText(), m_pEdit->text()) << c.text;
        EXPECT_EQ(m_pEdit->text(), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST_F(DataExchangeTest, FailuresGoToAGivenFunctionToo)
{
    QStringList shown;
    CDataExchange dx(
        true,
        [&](QWidget* pDialog, const QString& str) {
            EXPECT_EQ(pDialog, &m_dlg);
            shown << str;
        },
        &m_dlg);
    m_pEdit->setText(QStringLiteral("x"));
    int n = 0;
    EXPECT_FALSE(dx.Int(m_pEdit, n, 0, 9, QStringLiteral("Digit, please.")));
    EXPECT_EQ(shown, QStringList{"Digit, please."});
    EXPECT_TRUE(m_pEdit->hasFocus());
}

TEST_F(DataExchangeTest, WritingANumberPadsItToItsDigits)
{
    const struct {
        int value, nDigits;
        const char* text;
    } cases[] = {
        {7, 1, "7"}, {7, 2, "07"}, {0, 2, "00"}, {59, 2, "59"}, {123, 2, "123"}, {-4, 1, "-4"}, {5, 3, "005"},
    };
    for (const auto& c : cases) {
        // A copy, since the same call also serves reading and so takes a variable it can change; a
        // write must leave it alone.
        int n = c.value;
        CDataExchange dx(false, m_messageBox, &m_dlg);
        // The limits 0 to 0 would exclude 59 or -4, yet the write succeeds: the range binds reads
        // only. The digit count is a minimum, so 123 in 2 digits stays "123".
        EXPECT_TRUE(dx.Int(m_pEdit, n, 0, 0, QString(), c.nDigits));
        EXPECT_EQ(m_pEdit->text(), QString::fromLatin1(c.text)) << c.value << " in " << c.nDigits;
        EXPECT_EQ(n, c.value);
    }
    EXPECT_TRUE(m_messageBox.shown.empty());
}

// Writing touches a control only when what it shows changes; a new text is
// shown from its beginning.
TEST_F(DataExchangeTest, FieldsAreWrittenOnlyWhenTheirTextChanges)
{
    QString strPath = QStringLiteral("/a/rather/long/path/to/some/media/file.ogg");
    CDataExchange write(false, m_messageBox, &m_dlg);
    QSignalSpy changed(m_pEdit, &QLineEdit::textChanged);
    ASSERT_TRUE(write.Text(m_pEdit, strPath));
    EXPECT_EQ(m_pEdit->text(), strPath);
    // QLineEdit::setText leaves the cursor at the end, so 0 means the exchange moved it back.
    EXPECT_EQ(m_pEdit->cursorPosition(), 0);
    EXPECT_EQ(changed.count(), 1);

    // Position 5 is a marker: writing the same text again would move the cursor off it.
    m_pEdit->setCursorPosition(5);
    ASSERT_TRUE(write.Text(m_pEdit, strPath));
    int n = 7;
    // Set before the spy exists, so it isn't counted; 7 in two digits gives the same "07".
    m_pOther->setText(QStringLiteral("07"));
    QSignalSpy otherChanged(m_pOther, &QLineEdit::textChanged);
    ASSERT_TRUE(write.Int(m_pOther, n, 0, 59, QString(), 2));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(otherChanged.count(), 0);
    EXPECT_EQ(m_pEdit->cursorPosition(), 5);

    m_pEdit->setText(QStringLiteral("typed"));
    QString strRead;
    CDataExchange read(true, m_messageBox, &m_dlg);
    EXPECT_TRUE(read.Text(m_pEdit, strRead));
    EXPECT_EQ(strRead, "typed");
}

// Check boxes, sliders and lists, written then read back: what they cannot
// show is written as the nearest thing they can.
TEST_F(DataExchangeTest, OtherControlsRoundTrip)
{
    auto* pCheck = new QCheckBox(&m_dlg);
    auto* pSlider = new QSlider(Qt::Horizontal, &m_dlg);
    // The bounds clamp what is written: 20000 reads back as 15000, and 10 as 37.
    pSlider->setRange(37, 15000);
    auto* pCombo = new QComboBox(&m_dlg);
    pCombo->addItems({"1", "2", "3"});
    // A check value outside 0 to 2 comes back as 0, and a list index outside the three items, such
    // as 3, as -1, no selection.
    const struct {
        int nCheck, nSlider, nCombo; // written
        int nCheckRead, nSliderRead, nComboRead;
    } cases[] = {
        {0, 500, 0, 0, 500, 0},      {1, 37, 2, 1, 37, 2},    {2, 15000, 1, 2, 15000, 1},
        {3, 20000, 3, 0, 15000, -1}, {-1, 10, -1, 0, 37, -1},
    };
    for (const auto& c : cases) {
        int nCheck = c.nCheck, nSlider = c.nSlider, nCombo = c.nCombo;
        CDataExchange write(false, m_messageBox, &m_dlg);
        ASSERT_TRUE(write.Check(pCheck, nCheck) && write.Slider(pSlider, nSlider) && write.CBIndex(pCombo, nCombo));
        CDataExchange read(true, m_messageBox, &m_dlg);
        // Reads into the variables just written, so a clamped value replaces the original.
        ASSERT_TRUE(read.Check(pCheck, nCheck) && read.Slider(pSlider, nSlider) && read.CBIndex(pCombo, nCombo));
        EXPECT_EQ(nCheck, c.nCheckRead) << c.nCheck;
        EXPECT_EQ(nSlider, c.nSliderRead) << c.nSlider;
        EXPECT_EQ(nCombo, c.nComboRead) << c.nCombo;
    }
}

} // namespace

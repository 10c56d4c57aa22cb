/*
 * Drives a real CAboutDlg with a recording opener and message box in place of the machine's. Both
 * fakes append to one shared log, so a test can compare what was opened and what was said as a
 * single ordered list. The tests look at focus order, object and accessible names and the arrow
 * picture, then click buttons and read the log. The read-me test also builds a temporary folder
 * tree for each case and points the box at it.
 */
#include "about/AboutDlg.h"
#include "res/AboutTexts.h"
#include "alarm/Opener.h"
#include "alarm/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records, in order, what the box opens and what it tells the user.
class CRecordingOpener : public COpener {
public:
    explicit CRecordingOpener(std::vector<std::string>& log) : m_log(log) {}
    // The verdict is ignored and success reported, so no test here sees the box's handling of a
    // failed opening.
    bool Open(const std::string& strTarget, CVerdict) override
    {
        m_log.push_back("open " + strTarget);
        return true;
    }

private:
    std::vector<std::string>& m_log;
};

// Logs each message with a prefix for its icon: "warn " for an exclamation, "stop " for anything
// else. Questions are logged and answered no.
class CRecordingMessageBox : public CMessageBox {
public:
    SaveAnswer AskSave(const std::string&) override
    {
        // ADD_FAILURE marks the test failed but does not leave the function, so an answer must
        // still be returned.
        ADD_FAILURE() << "nothing here asks to save";
        return SaveAnswer::Cancel;
    }
    explicit CRecordingMessageBox(std::vector<std::string>& log) : m_log(log) {}
    void Show(const std::string& strText, Icon icon) override
    {
        m_log.push_back((icon == Icon::Exclamation ? "warn " : "stop ") + strText);
    }
    bool Ask(const std::string& strQuestion) override
    {
        m_log.push_back("ask " + strQuestion);
        return false;
    }

private:
    std::vector<std::string>& m_log;
};

class AboutDlgTest : public ::testing::Test {
protected:
    // The box's button of that resource symbol, found by its object name.
    QPushButton* Button(const char* pszSymbol)
    {
        // Gives null when no direct child button has that name; tests that might meet this assert
        // on it first.
        return m_dlg.findChild<QPushButton*>(QLatin1String(pszSymbol), Qt::FindDirectChildrenOnly);
    }

    // The log must stay declared before the fakes, and the fakes before the box: members are built
    // in this order and each takes references to earlier ones. Destruction runs the other way, so
    // the box goes first.
    std::vector<std::string> m_log;
    CRecordingOpener m_opener{m_log};
    CRecordingMessageBox m_messageBox{m_log};
    CAboutDlg m_dlg{m_opener, m_messageBox};
};

TEST_F(AboutDlgTest, ControlsInTabOrderWithOkTheFocusedDefault)
{
    m_dlg.show();
    // The application has a focus widget only while one of its windows is active, so the focus
    // check below has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dlg));
    EXPECT_EQ(m_dlg.windowTitle(), "About Dozemark");
    ASSERT_NE(Button("IDOK"), nullptr);
    EXPECT_TRUE(Button("IDOK")->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), Button("IDOK"));

    // Follows the focus chain once round from IDOK, keeping only the widgets that Tab stops at.
    // Labels and the box itself may lie in the chain too and are passed over.
    std::vector<std::string> order;
    QWidget* pWidget = Button("IDOK");
    do {
        if (pWidget->focusPolicy() & Qt::TabFocus)
            order.push_back(pWidget->objectName().toStdString());
        // The loop ends when it is back at IDOK. The limit of 20 names stops it should the chain
        // circle through tab stops without coming back there.
        pWidget = pWidget->nextInFocusChain();
    } while (pWidget != Button("IDOK") && order.size() < 20);
    const std::vector<std::string> expected = {"IDOK",      "IDC_PICTURE_BUTTON", "IDC_LINK1",
                                               "IDC_LINK2", "IDC_VERSION_BUTTON", "IDC_README"};
    EXPECT_EQ(order, expected);

    EXPECT_EQ(Button("IDC_README")->text(), "ReadMe.txt");
    EXPECT_EQ(Button("IDC_VERSION_BUTTON")->text().section(QLatin1Char('\n'), 0, 0), "Dozemark Ver 1.02");
    // Two line breaks, so a caption of exactly three lines; only the first line's wording is
    // fixed.
    EXPECT_EQ(Button("IDC_VERSION_BUTTON")->text().count(QLatin1Char('\n')), 2);

    QTest::mouseClick(Button("IDOK"), Qt::LeftButton);
    EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(m_dlg.isVisible());
}

// Every control is named by its resource symbol, as the main window's are;
// the labels are static controls.
TEST_F(AboutDlgTest, EveryControlIsNamedByItsSymbol)
{
    QStringList names;
    for (const QWidget* pChild : m_dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const QLabel*>(pChild))
            EXPECT_EQ(pChild->objectName(), "IDC_STATIC") << pChild->accessibleName().toStdString();
        else
            names << pChild->objectName();
    }
    // Sorted so that the order in which the controls were made does not matter; the expected list
    // is in the same order, with IDOK last because 'O' follows 'C'.
    names.sort();
    EXPECT_EQ(names, QStringList({"IDC_LINK1", "IDC_LINK2", "IDC_PICTURE_BUTTON", "IDC_README", "IDC_VERSION_BUTTON",
                                  "IDOK"}));
}

// A screen reader names each button by what it does, on one line; a name
// of one word ("Picture") or the caption's three lines will not do.
TEST_F(AboutDlgTest, EveryButtonHasAFullName)
{
    for (const QPushButton* pButton : m_dlg.findChildren<QPushButton*>()) {
        const QString strName = pButton->accessibleName();
        EXPECT_FALSE(strName.contains(QLatin1Char('\n'))) << strName.toStdString();
        // IDOK is let off the space check, as a one-word name is enough for it.
        if (pButton != Button("IDOK")) {
            EXPECT_TRUE(strName.contains(QLatin1Char(' '))) << pButton->objectName().toStdString();
        }
    }
    EXPECT_TRUE(Button("IDC_VERSION_BUTTON")->accessibleName().startsWith("Dozemark Ver 1.02"));
    // The spoken name has to contain the visible caption, so that what is seen and what is heard
    // agree.
    EXPECT_TRUE(Button("IDC_LINK1")->accessibleName().contains(Button("IDC_LINK1")->text()));
}

// The remark's words are a text, written beside the picture's arrow, not
// lettered into the picture.
TEST_F(AboutDlgTest, RemarkIsTextBesideTheArrow)
{
    QStringList texts;
    // Ends up as the last label that carries a picture; the assertion below stops the test before
    // a null pointer is used.
    const QLabel* pArrow = nullptr;
    for (const QLabel* pLabel : m_dlg.findChildren<QLabel*>()) {
        texts << pLabel->text();
        if (!pLabel->pixmap().isNull())
            pArrow = pLabel;
    }
    EXPECT_TRUE(texts.contains("that's me!")) << texts.join(u'|').toStdString();
    ASSERT_TRUE(pArrow);
    // Only the rightmost column is examined: each of its pixels must be fully transparent.
    const QImage arrow = pArrow->pixmap().toImage();
    // The arrow is cut from the remark's picture through the clear gap
    // before its lettering: no stroke is sliced, no letter comes along.
    for (int y = 0; y < arrow.height(); ++y)
        EXPECT_EQ(qAlpha(arrow.pixel(arrow.width() - 1, y)), 0) << y;
}

TEST_F(AboutDlgTest, EachButtonOpensItsPageAndTheBoxStaysOpen)
{
    m_dlg.show();
    const std::string strHome = kHomePage;
    // The buttons show their addresses without the closing slash, but the opener is given them
    // with it.
    const std::string strLink1 = Button("IDC_LINK1")->text().toStdString() + "/";
    const std::string strLink2 = Button("IDC_LINK2")->text().toStdString() + "/";
    const struct {
        const char* pszSymbol;
        bool bDoubleClick;
        std::vector<std::string> expected;
    } cases[] = {
        {"IDC_PICTURE_BUTTON", false, {"open " + strHome}},
        // The first click of a double click opens the page, the double click again.
        {"IDC_PICTURE_BUTTON", true, {"open " + strHome, "open " + strHome}},
        {"IDC_LINK1", false, {"open " + strLink1}},
        {"IDC_LINK2", false, {"open " + strLink2}},
        {"IDC_VERSION_BUTTON", false, {"open " + std::string(kAboutPage)}},
    };
    for (const auto& c : cases) {
        // The box and its log serve all cases, so each case starts from an empty log.
        m_log.clear();
        QWidget* pControl = Button(c.pszSymbol);
        ASSERT_NE(pControl, nullptr) << c.pszSymbol;
        QTest::mouseClick(pControl, Qt::LeftButton);
        // Completes a user's double click: after the full click above come the double-click event
        // and its own release, which accounts for the second "open" entry.
        if (c.bDoubleClick) {
            QTest::mouseDClick(pControl, Qt::LeftButton);
            QTest::mouseRelease(pControl, Qt::LeftButton);
        }
        EXPECT_EQ(m_log, c.expected) << c.pszSymbol;
        EXPECT_TRUE(m_dlg.isVisible()) << c.pszSymbol;
    }
    // If the targets were equal, the table above could not tell a button that opens the wrong
    // page.
    EXPECT_NE(strLink1, strLink2);
    EXPECT_NE(strLink1, strHome);
}

TEST_F(AboutDlgTest, OnlineReadMeLiesBesideTheAboutPage)
{
    const QString strAbout = QString::fromLatin1(kAboutPage);
    // Must hold before 13 characters are cut below: "aboutbox.html" is 13 long, so the cut leaves
    // the address up to and including its last slash.
    ASSERT_TRUE(strAbout.endsWith(QLatin1String("/aboutbox.html")));
    EXPECT_EQ(QString::fromLatin1(kReadMePage), strAbout.chopped(13) + "ReadMe.html");
}

TEST_F(AboutDlgTest, ReadMeLookup)
{
    // When no local file is found, the user is first warned and then shown the online page; the
    // log's order checks that sequence.
    const std::string strMissing = std::string("warn ") + kReadMeMissing;
    const std::string strOnline = std::string("open ") + kReadMePage;
    const struct {
        const char* pszName;
        std::vector<const char*> files;    // made under the temporary folder; the program is in bin
        std::vector<std::string> expected; // with $ for the temporary folder
    } cases[] = {
        {"beside the program", {"bin/Readme.txt"}, {"open $/bin/Readme.txt"}},
        {"installed", {"share/doc/dozemark/Readme.txt"}, {"open $/share/doc/dozemark/Readme.txt"}},
        {"both", {"bin/Readme.txt", "share/doc/dozemark/Readme.txt"}, {"open $/bin/Readme.txt"}},
        {"a folder of that name is no read-me", {"bin/Readme.txt/x"}, {strMissing, strOnline}},
        {"missing", {}, {strMissing, strOnline}},
    };
    for (const auto& c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QDir dir(root.path());
        ASSERT_TRUE(dir.mkpath("bin"));
        for (const char* pszFile : c.files) {
            // Makes the file's parent folders. For "bin/Readme.txt/x" this creates a folder called
            // Readme.txt, which is what that case needs.
            ASSERT_TRUE(dir.mkpath(QFileInfo(dir.filePath(pszFile)).path()));
            QFile file(dir.filePath(pszFile));
            // Opening for writing is enough to create the file; it stays empty, since only its
            // presence counts here.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        std::vector<std::string> expected;
        for (std::string strLine : c.expected) {
            // The canonical path is used both here and for the program folder, so the texts match
            // even where the temporary folder is reached through a symbolic link.
            if (const auto nAt = strLine.find('$'); nAt != std::string::npos)
                strLine.replace(nAt, 1, QDir(root.path()).canonicalPath().toStdString());
            expected.push_back(strLine);
        }

        m_log.clear();
        // With the program in $/bin, the installed read-me is expected at $/share/doc/dozemark,
        // beside bin and not under it, and the opened path must have no ".." left in it.
        m_dlg.SetProgramFolder(QDir(root.path()).canonicalPath() + "/bin");
        // The box is never shown in this test; click() triggers the button without a visible
        // window.
        Button("IDC_README")->click();
        EXPECT_EQ(m_log, expected) << c.pszName;
    }
}

} // namespace

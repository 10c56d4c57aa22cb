// The German catalogue as built, read by the program's own code: each part
// of the program finds its texts in the context it asks in.

#include "CdPlayerWindow.h"
#include "CdTrackPlayer.h"
#include "CdTrackReader.h"
#include "about/AboutDlg.h"
#include "platform/DesktopOpener.h"
#include "alarm/MessageBox.h"
#include "alarm/Opener.h"
#include "res/StringTable.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>

namespace {

class CNoOpener : public COpener {
public:
    bool Open(const std::string&, CVerdict) override { return true; }
};

class CNoMessageBox : public CMessageBox {
public:
    SaveAnswer AskSave(const std::string&) override
    {
        // A non-fatal failure: the test is marked failed, but the caller still gets an answer and
        // runs on.
        ADD_FAILURE() << "nothing here asks to save";
        return SaveAnswer::Cancel;
    }
    void Show(const std::string&, Icon) override {}
    bool Ask(const std::string&) override { return false; }
};

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp() keeps the test body from running, so a catalogue that fails
        // to load is reported here and not as a string of untranslated texts.
        ASSERT_TRUE(m_translator.load(QStringLiteral(DOZEMARK_GERMAN_CATALOGUE)));
        ASSERT_TRUE(QCoreApplication::installTranslator(&m_translator));
    }

    // The application keeps only a pointer to the translator. The member outlives the test body,
    // and its destructor takes it out of the application again, so no test inherits German from
    // the one before.
    QTranslator m_translator;
};

TEST_F(CatalogueTest, TranslatesEveryPartOfTheProgram)
{
    const struct {
        const char* pszContext;
        const char* pszSource;
        const char* pszGerman;
    } cases[] = {
        {"StringTable", "Play a CD", "CD abspielen"},
        {"ScheduleStore", "Access to %1 was denied.", "Der Zugriff auf %1 wurde verweigert."},
        {"CAboutDlg", "About Dozemark", "Über Dozemark"},
        {"CCdPlayerWindow", "&Stop", "&Stopp"},
        {"CCdTrackPlayer", "Can't open the sound device.", "Das Audiogerät kann nicht geöffnet werden."},
        {"CdPlayerMain", "No CD drive was found.", "Es wurde kein CD-Laufwerk gefunden."},
        {"CDesktopOpener", "The file does not exist.", "Die Datei existiert nicht."},
    };
    // translate() hands back the source text when the context or the text is unknown, so a miss
    // shows up as English in the failure output.
    for (const auto& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.pszContext, c.pszSource), QString::fromUtf8(c.pszGerman))
            << c.pszContext << ": " << c.pszSource;
}

TEST_F(CatalogueTest, StringTableLooksUpInItsContext)
{
    EXPECT_EQ(LoadResString(IDC_CD), QStringLiteral("CD abspielen"));
    // A null QString equals an empty one, so either result passes.
    EXPECT_EQ(LoadResString(IDC_HOUR), QString()); // still no text for a control without a tip
}

TEST_F(CatalogueTest, AboutBoxShowsGerman)
{
    CNoOpener opener;
    CNoMessageBox messageBox;
    const CAboutDlg dlg(opener, messageBox);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Über Dozemark"));
    const auto* pVersion = dlg.findChild<QPushButton*>("IDC_VERSION_BUTTON");
    ASSERT_NE(pVersion, nullptr);
    EXPECT_EQ(pVersion->text(),
              QStringLiteral("Dozemark Version 1.02\ndozemark@example.org\nAlle Rechte vorbehalten."));
    // Addresses and the read-me's name are never translated.
    EXPECT_EQ(dlg.findChild<QPushButton*>("IDC_LINK1")->text(), QStringLiteral("https://tools.example.com"));
    EXPECT_EQ(dlg.findChild<QPushButton*>("IDC_README")->text(), QStringLiteral("ReadMe.txt"));
}

// Each text and screen-reader name of the About box, the remark beside the
// picture included, is German; only OK and the addresses read the same.
TEST_F(CatalogueTest, AboutBoxHasNoEnglishLeft)
{
    CNoOpener opener;
    CNoMessageBox messageBox;
    // Builds a new dialog on each call, so its texts follow the translator installed at that
    // moment. Each direct child adds its accessible name and, if it is a label, its text too; both
    // lists thus pair up by index.
    const auto textsOf = [&] {
        const CAboutDlg dlg(opener, messageBox);
        QStringList texts;
        for (const QWidget* pChild : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            texts << pChild->accessibleName();
            if (const auto* pLabel = qobject_cast<const QLabel*>(pChild))
                texts << pLabel->text();
        }
        return texts;
    };
    const QStringList german = textsOf();
    // Must come after the German texts are collected, because the next dialog has to fall back to
    // the English source texts.
    QCoreApplication::removeTranslator(&m_translator);
    const QStringList english = textsOf();
    // Fatal on purpose: the loop indexes both lists by the English size.
    ASSERT_EQ(german.size(), english.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        if (english[i].isEmpty() || english[i] == QLatin1String("OK") || english[i].startsWith(QLatin1String("https:")))
            continue;
        EXPECT_NE(german[i], english[i]) << "untranslated: " << english[i].toStdString();
    }
}

TEST_F(CatalogueTest, CdPlayerShowsGerman)
{
    CCdTrackPlayer player("/dev/null", 3);
    const CCdPlayerWindow window(QStringLiteral("/dev/sr1"), 3, player);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Titel 03 - /dev/sr1"));
    QStringList labels;
    for (const QLabel* pLabel : window.findChildren<QLabel*>())
        labels << pLabel->text();
    // contains() on a string list matches whole entries, so the label must be exactly this text,
    // colon included.
    EXPECT_TRUE(labels.contains(QStringLiteral("Laufwerk:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Gespielt:"))) << labels.join(u'|').toStdString();

    // The reader's reasons keep the drive and the track in their places.
    CCdTrackReader reader;
    std::string strError;
    ASSERT_FALSE(reader.Open("/nonexistent/disc.cue", 7, strError));
    EXPECT_EQ(strError, "Das CD-Laufwerk „/nonexistent/disc.cue“ kann nicht geöffnet werden.");
}

TEST_F(CatalogueTest, OpenerReportsInGerman)
{
    CDesktopOpener opener;
    std::string strWhy;
    EXPECT_FALSE(opener.Open("", [&strWhy](const std::string& strReason) { strWhy = strReason; }));
    // Runs pending events first, so a reason delivered through the event loop has also reached
    // strWhy before it is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(strWhy, "Es wurde keine Mediendatei ausgewählt.");
}

} // namespace

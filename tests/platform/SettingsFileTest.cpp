/*
 * Checks that settings are written to the configuration file at once, read back from it, and
 * replaced by defaults when the file or a value cannot be used. The tests write the file by hand
 * or through the settings object, then compare its text, the values read and the reported faults.
 * The file's place follows XDG_CONFIG_HOME, so a test that changes the variable moves the same
 * settings object to another file. Reading a value gives no error itself; ReadFault tells
 * separately why the file could not be used.
 */
#include "platform/SettingsFile.h"

#include "TemporaryXdgHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A number and a choice as a face would have them.
const CNumberSetting kRing{"RingMinutes", 5, 1, 60};
// The place in this list is the value the program works with, while the file holds the word: "cd"
// is read as 2, and the default 0 means "beep".
const char* const kSounds[] = {"beep", "file", "cd"};
const CChoiceSetting kSound{"Sound", kSounds, 0};

// A temporary home and XDG_CONFIG_HOME.
class SettingsFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // temporary home.
    void SetUp() override { ASSERT_TRUE(m_xdg.IsValid()); }

    static void Write(const QString& strPath, const QByteArray& bytes)
    {
        // Drops the last part of the path and creates the folders before it: for "/a/b/c.conf"
        // that is "/a/b". Without this the open below would fail in a fresh home.
        ASSERT_TRUE(QDir().mkpath(strPath.section(QLatin1Char('/'), 0, -2)));
        QFile f(strPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // A config folder of its own for each case, so that no case reads another's file.
    void UseFolder(int nCase) const
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.Path() + QStringLiteral("/case%1").arg(nCase)));
    }

    // Declared before m_settings, so it is constructed first and destroyed last.
    CTemporaryXdgHome m_xdg{"XDG_CONFIG_HOME"};
    CSettingsFile m_settings;
};

TEST_F(SettingsFileTest, PathFollowsXdgConfigHomeOnlyWhenItIsAbsolute)
{
    m_xdg.ExpectFallback([] { return CSettingsFile::Path(); }, QStringLiteral(".config"),
                         QStringLiteral("dozemark/dozemark.conf"));
}

TEST_F(SettingsFileTest, ChoicesAreWrittenAtOnceAndReadBack)
{
    EXPECT_FALSE(m_settings.ReadFault().has_value()) << "no file yet is no fault";
    // With no file the caller's default comes back, so the same key gives true and then false.
    EXPECT_TRUE(m_settings.Flag("KeepArmed", true));
    EXPECT_FALSE(m_settings.Flag("KeepArmed", false));

    EXPECT_FALSE(m_settings.SetFlag("KeepArmed", true).has_value());
    EXPECT_FALSE(m_settings.SetFlag("TwentyFourHour", false).has_value());
    // Read while m_settings still exists, which shows that the setters write at once and do not
    // wait for its destructor.
    QFile file(CSettingsFile::Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("[General]\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nKeepArmed=true\n")) << text.toStdString();

    // As another start of the program reads them, the file written by hand too.
    EXPECT_TRUE(CSettingsFile().Flag("KeepArmed", false));
    // The default is the opposite of the stored value here and above, so a lookup that found
    // nothing could not pass.
    EXPECT_FALSE(CSettingsFile().Flag("TwentyFourHour", true));
    // Replaces the whole file without m_settings knowing. It must then see the new TwentyFourHour
    // and also lose the KeepArmed it wrote itself, so it may not answer from remembered values.
    Write(CSettingsFile::Path(), "[General]\nTwentyFourHour=true\n");
    EXPECT_TRUE(m_settings.Flag("TwentyFourHour", false));
    EXPECT_FALSE(m_settings.Flag("KeepArmed", false));
    EXPECT_FALSE(m_settings.ReadFault().has_value());
}

// A number and a choice as the file holds them: read in their range and
// list, else their default.
TEST_F(SettingsFileTest, NumbersAndChoicesAreReadOnlyWhenValid)
{
    // A number out of range is not moved to the nearer end on reading: 61 gives the default 5, not
    // 60. Spaces around the value and another letter case in a choice are accepted, but a plus
    // sign, trailing words or more digits than an int holds are not.
    const struct {
        const char* pszLines;
        int nRing;
        std::size_t nSound;
    } kCases[] = {
        {"", 5, 0},
        {"RingMinutes=12\nSound=cd", 12, 2},
        {"RingMinutes=1\nSound=FILE", 1, 1},
        {"RingMinutes=60", 60, 0},
        {"RingMinutes = 9 \nSound = cd ", 9, 2},
        {"RingMinutes=0\nSound=radio", 5, 0},
        {"RingMinutes=61\nSound=", 5, 0},
        {"RingMinutes=-3", 5, 0},
        {"RingMinutes=+7", 5, 0},
        {"RingMinutes=7 minutes", 5, 0},
        {"RingMinutes=99999999999", 5, 0},
        {"RingMinutes=", 5, 0},
    };
    int nCase = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszLines);
        UseFolder(++nCase);
        Write(CSettingsFile::Path(), QByteArray("[General]\n") + c.pszLines + "\n");
        EXPECT_EQ(m_settings.Number(kRing), c.nRing);
        EXPECT_EQ(m_settings.Choice(kSound), c.nSound);
        // A bad value falls back to its default without making the file as a whole faulty.
        EXPECT_FALSE(m_settings.ReadFault().has_value());
    }
}

// Written at once beside the flags; a number outside its range as the
// nearer end, an index outside the list as the default.
TEST_F(SettingsFileTest, NumbersAndChoicesAreWrittenAtOnceAsTheyReadBack)
{
    // Set before the loop and checked in each round, to show that writing one setting keeps the
    // others in the file.
    ASSERT_FALSE(m_settings.SetFlag("KeepArmed", true).has_value());
    // nKept and nChosen are what must be read back. Writing 61 stores 60 and writing 0 stores 1,
    // while index 7, outside the list of three, stores "beep", the default.
    const struct {
        int nSet;
        int nKept;
        std::size_t nChoose;
        std::size_t nChosen;
        const char* pszLines;
    } kCases[] = {
        {12, 12, 2, 2, "RingMinutes=12\nSound=cd\n"},
        {0, 1, 1, 1, "RingMinutes=1\nSound=file\n"},
        {61, 60, 7, 0, "RingMinutes=60\nSound=beep\n"},
        {-5, 1, 0, 0, "RingMinutes=1\nSound=beep\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nSet);
        EXPECT_FALSE(m_settings.SetNumber(kRing, c.nSet).has_value());
        EXPECT_FALSE(m_settings.SetChoice(kSound, c.nChoose).has_value());
        EXPECT_EQ(CSettingsFile().Number(kRing), c.nKept);
        EXPECT_EQ(CSettingsFile().Choice(kSound), c.nChosen);
        QFile file(CSettingsFile::Path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.contains(c.pszLines)) << text.toStdString();
        EXPECT_TRUE(CSettingsFile().Flag("KeepArmed", false));
    }
}

// Each case in a config folder of its own. A damaged file is written anew.
TEST_F(SettingsFileTest, SettingsThatCannotBeUsedSayWhy)
{
    using ECause = CSettingsFault::ECause;
    const auto folder = [](const QString& strPath) { ASSERT_TRUE(QDir().mkpath(strPath)); };
    // The closing bracket of the section header is missing, so the text is not a valid settings
    // file.
    const auto damaged = [](const QString& strPath) { Write(strPath, "[General\nKeepArmed=true\n"); };
    // A file where the program's folder should be: nothing to read, nowhere to write.
    const auto blocked = [](const QString& strPath) { Write(strPath.section(QLatin1Char('/'), 0, -2), "x"); };
    // An empty cause means that no fault is expected. The damaged file is a fault to read but not
    // to write, as writing replaces it. The blocked one is the other way round: reading finds no
    // settings file, and writing has no folder to put one in.
    const struct {
        const char* pszWhat;
        std::function<void(const QString&)> make;
        std::optional<ECause> readCause;
        std::optional<ECause> writeCause;
    } kCases[] = {
        {"folder", folder, ECause::Folder, ECause::Folder},
        {"damaged", damaged, ECause::NotSettings, std::nullopt},
        {"blocked", blocked, std::nullopt, ECause::AccessDenied},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.Path() + QLatin1Char('/') + QLatin1String(c.pszWhat)));
        c.make(CSettingsFile::Path());
        const std::optional<CSettingsFault> readFault = m_settings.ReadFault();
        // Fatal, because the cause is dereferenced below and may be empty when the two disagree.
        ASSERT_EQ(readFault.has_value(), c.readCause.has_value());
        if (readFault) {
            EXPECT_EQ(readFault->cause, *c.readCause);
            EXPECT_EQ(readFault->strFile, CSettingsFile::Path().toStdString());
        }
        const std::optional<CSettingsFault> writeFault = m_settings.SetFlag("TwentyFourHour", true);
        ASSERT_EQ(writeFault.has_value(), c.writeCause.has_value());
        if (writeFault) {
            EXPECT_EQ(writeFault->cause, *c.writeCause);
            EXPECT_EQ(writeFault->strFile, CSettingsFile::Path().toStdString());
        }
        // After a successful write the flag reads as true; after a failed one it must still be the
        // default, false.
        EXPECT_EQ(m_settings.Flag("TwentyFourHour", false), !writeFault.has_value());
        // Numbers and choices the same.
        const std::optional<CSettingsFault> numberFault = m_settings.SetNumber(kRing, 12);
        const std::optional<CSettingsFault> choiceFault = m_settings.SetChoice(kSound, 2);
        ASSERT_EQ(numberFault.has_value(), c.writeCause.has_value());
        ASSERT_EQ(choiceFault.has_value(), c.writeCause.has_value());
        if (numberFault) {
            EXPECT_EQ(numberFault->cause, *c.writeCause);
            EXPECT_EQ(choiceFault->cause, *c.writeCause);
        }
        // 5 is the default of kRing and 12 the value just set, so a failed write must not leave
        // the new value in the object either.
        EXPECT_EQ(m_settings.Number(kRing), numberFault ? 5 : 12);
        EXPECT_EQ(m_settings.Choice(kSound), choiceFault ? 0u : 2u);
    }
}

// A file the user may not read is said in the system's words. Root reads
// anything, so then the reads are made as another user.
TEST_F(SettingsFileTest, AFileThatCannotBeOpenedSaysWhyInTheSystemsWords)
{
    Write(CSettingsFile::Path(), "[General]\nKeepArmed=true\nRingMinutes=12\n");
    // Takes all permissions from the file itself. The folders above it are opened with 0755 next,
    // so the other user gets as far as the file and is refused there.
    ASSERT_EQ(::chmod(QFile::encodeName(CSettingsFile::Path()).constData(), 0), 0);
    for (const QString& strFolder : {m_xdg.Path(), m_xdg.Xdg(), m_xdg.Xdg() + QStringLiteral("/dozemark")})
        ASSERT_EQ(::chmod(QFile::encodeName(strFolder).constData(), 0755), 0);
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        // Changes the effective user alone; the real user stays root, which is what allows the
        // switch back below.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    // The results are kept and checked after the switch back. A failed ASSERT in between would
    // leave the test and keep the process running as the other user.
    const std::optional<CSettingsFault> fault = m_settings.ReadFault();
    const bool bKeepArmed = m_settings.Flag("KeepArmed", false);
    const int nRing = m_settings.Number(kRing);
    if (bRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->cause, CSettingsFault::ECause::Unreadable);
    EXPECT_EQ(fault->strSystemText, "Permission denied");
    // The file says true and 12, so false and 5 show that the defaults were used.
    EXPECT_FALSE(bKeepArmed);
    EXPECT_EQ(nRing, 5);
}

} // namespace

/*
 * Checks the login entry that CDesktopAutostart produces, both as text and as a file on disk. The
 * text tests take the Exec line out of an entry with ExecValue and decode it with ExecArguments, a
 * strict reader that uses none of the class's own code, so the quoting is proved by getting the
 * original program and file name back. The file tests run in a temporary XDG home and follow an
 * entry through writing, replacing and removing, along with writes that must be refused.
 */
#include "platform/DesktopAutostart.h"

#include "TemporaryXdgHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// The arguments of an Exec value as the desktop reads them: the escapes of
// a string value undone first, then the line split at unquoted spaces with
// the quoting undone, then "%%" made "%" (no other field code is expected).
// Nothing for a value the desktop would refuse.
std::optional<QStringList> ExecArguments(const QString& strValue)
{
    // The first pass undoes only the string escapes, since they are the outer layer. For a quote
    // inside a name the file holds \\", this pass leaves \" and the quoting pass then leaves the
    // bare quote.
    QString strLine;
    for (qsizetype i = 0; i < strValue.size(); ++i) {
        if (strValue[i] != QLatin1Char('\\')) {
            strLine += strValue[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the value is refused.
        if (++i == strValue.size())
            return std::nullopt;
        switch (strValue[i].unicode()) {
        case 's': strLine += QLatin1Char(' '); break;
        case 'n': strLine += QLatin1Char('\n'); break;
        case 't': strLine += QLatin1Char('\t'); break;
        case 'r': strLine += QLatin1Char('\r'); break;
        case '\\': strLine += QLatin1Char('\\'); break;
        default: return std::nullopt;
        }
    }

    // Characters that may not stand outside quotes. The percent sign is not among them, because
    // field codes are dealt with after the quoting.
    static const QString kReserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#`()");
    QStringList args;
    qsizetype i = 0;
    while (i < strLine.size()) {
        QString strArg;
        if (strLine[i] == QLatin1Char('"')) {
            for (++i; i < strLine.size() && strLine[i] != QLatin1Char('"'); ++i) {
                if (strLine[i] == QLatin1Char('\\')) {
                    // Inside quotes a backslash may only precede a quote, a backtick, a dollar
                    // sign or another backslash. The increment skips it, so the append below takes
                    // just the escaped character.
                    if (++i == strLine.size() || !QStringLiteral("\"`$\\").contains(strLine[i]))
                        return std::nullopt;
                } else if (strLine[i] == QLatin1Char('`') || strLine[i] == QLatin1Char('$')) {
                    return std::nullopt;
                }
                strArg += strLine[i];
            }
            // The increment also steps past the closing quote when there is one, leaving i on the
            // separator or at the end.
            if (i++ == strLine.size())
                return std::nullopt; // no closing quote
        } else {
            for (; i < strLine.size() && strLine[i] != QLatin1Char(' '); ++i) {
                if (kReserved.contains(strLine[i]))
                    return std::nullopt; // must have been quoted
                strArg += strLine[i];
            }
            if (strArg.isEmpty())
                return std::nullopt; // arguments are separated by one space
        }
        // Steps over the separating space as part of the test. A value such as "a"b is refused
        // here, because b directly follows the closing quote.
        if (i < strLine.size() && strLine[i++] != QLatin1Char(' '))
            return std::nullopt; // a quote closed in the middle of an argument
        // Removing the first sign of a pair leaves n on the second, and the loop's increment then
        // passes it. So %%u becomes %u without the remaining sign being taken for a new code.
        for (qsizetype n = 0; n < strArg.size(); ++n) {
            if (strArg[n] != QLatin1Char('%'))
                continue;
            if (n + 1 == strArg.size() || strArg[n + 1] != QLatin1Char('%'))
                return std::nullopt;
            strArg.remove(n, 1);
        }
        args << strArg;
    }
    return args;
}

// Gives an empty string when no line starts with Exec=. ExecArguments turns that into an empty
// list, which still differs from the arguments a test expects.
QString ExecValue(const QString& strEntry)
{
    for (const QString& strLine : strEntry.split(QLatin1Char('\n'))) {
        if (strLine.startsWith(QLatin1String("Exec=")))
            return strLine.mid(5);
    }
    return {};
}

TEST(AutostartTest, EntryTextQuotesEachArgumentTwice)
{
    // The backslash in the file name shows both layers: quoting makes it two, the string escapes
    // make these four, and the C++ literal needs eight. The percent sign is doubled just once.
    EXPECT_EQ(CDesktopAutostart::EntryText(QStringLiteral("/opt/my apps/doze\"mark"),
                                           QStringLiteral("/home/me/100% $HOME `id` back\\slash.dzm")),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Dozemark\n"
              "Comment=Arms the week's alarms at login\n"
              "Exec=\"/opt/my apps/doze\\\\\"mark\" --run --minimized "
              "\"/home/me/100%% \\\\$HOME \\\\`id\\\\` back\\\\\\\\slash.dzm\"\n"
              "Icon=dozemark\n"
              "Terminal=false\n");
}

TEST(AutostartTest, ExecGivesBackTheArgumentsExactly)
{
    const struct {
        const char* pszProgram;
        const char* pszFile;
    } kCases[] = {
        {"/usr/bin/dozemark", "/home/me/week.dzm"},
        {"/opt/my apps/doze\"mark", "/home/me/100% $HOME `id` back\\slash.dzm"},
        {"/usr/bin/dozemark", "/home/me/it's (mine) & ~yours; *?#|<>.dzm"},
        {"/usr/bin/dozemark", "/home/me/\\\\trailing\\"},
        {"/usr/bin/dozemark", "/home/me/line\nbreak\tand\rreturn.dzm"},
        {"/usr/bin/dozemark", "/home/me/%%u %f %.dzm"},
        {"/usr/bin/dozemark", "/home/me/r\xc3\xa9veil \xe2\x80\x94 semaine.dzm"},
        {"/usr/bin/dozemark", "/home/me/=equals.dzm"},
    };
    QList<std::pair<QString, QString>> pairs;
    for (const auto& c : kCases)
        pairs.append({QString::fromUtf8(c.pszProgram), QString::fromUtf8(c.pszFile)});
    // Each reserved character alone, where nothing else calls for quotes.
    for (const QChar c : QStringLiteral("\t\"'\\><~|&;$*?#`()"))
        pairs.append({QStringLiteral("/usr/bin/doze") + c + QStringLiteral("mark"), QStringLiteral("/home/me/") + c});
    for (const auto& [strProgram, strFile] : pairs) {
        const QString strText = CDesktopAutostart::EntryText(strProgram, strFile);
        // The group header and six keys make seven line ends. A line break copied raw from a file
        // name would make eight and split the Exec line.
        EXPECT_EQ(strText.count(QLatin1Char('\n')), 7) << strFile.toStdString(); // no line broken open
        // A value the reader refuses is an empty optional, which never equals a list, so refusal
        // fails here just as a wrong argument does.
        EXPECT_EQ(ExecArguments(ExecValue(strText)),
                  (QStringList{strProgram, QStringLiteral("--run"), QStringLiteral("--minimized"), strFile}))
            << strFile.toStdString();
    }
}

TEST(AutostartTest, RelativeScheduleFileIsMadeAbsolute)
{
    const auto args = ExecArguments(ExecValue(CDesktopAutostart::EntryText(QStringLiteral("/usr/bin/dozemark"),
                                                                           QStringLiteral("weeks/work.dzm"))));
    ASSERT_TRUE(args.has_value());
    // The file is the fourth argument, after the program and the two options. For a shorter list
    // value(3) gives an empty string, where indexing would be out of range.
    EXPECT_EQ(args->value(3), QDir::current().absoluteFilePath(QStringLiteral("weeks/work.dzm")));
}

// A temporary home and XDG_CONFIG_HOME.
class AutostartFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_xdg.IsValid()); }

    CTemporaryXdgHome m_xdg{"XDG_CONFIG_HOME"};
    CDesktopAutostart m_autostart{QStringLiteral("/usr/bin/dozemark")};
};

TEST_F(AutostartFilesTest, PathFollowsXdgConfigHomeOnlyWhenItIsAbsolute)
{
    // The path is handed over as a call, so it is worked out inside ExpectFallback and not once
    // beforehand.
    m_xdg.ExpectFallback([this] { return QString::fromStdString(m_autostart.Path()); }, QStringLiteral(".config"),
                         QStringLiteral("autostart/dozemark.desktop"));
}

TEST_F(AutostartFilesTest, WriteCreatesAValidEntryThatRemoveTakesAway)
{
    const QString strProgram = QStringLiteral("/opt/my apps/doze\"mark");
    const QString strFile = QStringLiteral("/home/me/100% $HOME `id` back\\slash.dzm");
    // Differs from the fixture's m_autostart in its program but shares its entry path. That lets
    // the second write below replace the first, and lets this object remove what the other wrote.
    CDesktopAutostart autostart(strProgram);
    EXPECT_FALSE(autostart.Exists());
    ASSERT_TRUE(autostart.Write(strFile.toStdString()));
    EXPECT_TRUE(autostart.Exists());
    QFile entry(QString::fromStdString(autostart.Path()));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(entry.readAll()), CDesktopAutostart::EntryText(strProgram, strFile));
    entry.close();

    QProcess validate;
    // With standard error merged in, the one readAll below sees every message of the validator.
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {QString::fromStdString(autostart.Path())});
    ASSERT_TRUE(validate.waitForStarted()) << "install the Debian package desktop-file-utils";
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll(), QByteArray()) << "no hint or warning either";

    // Writing again replaces the entry; no temporary file is left beside it.
    ASSERT_TRUE(m_autostart.Write(strFile.toStdString()));
    // Opening by name again reads the entry as it is now, which is why the file had to be closed
    // after the first read.
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(entry.readAll()),
              CDesktopAutostart::EntryText(QStringLiteral("/usr/bin/dozemark"), strFile));
    entry.close();
    // Hidden files are listed too, since a leftover temporary file with a leading dot would
    // otherwise go unnoticed.
    EXPECT_EQ(QDir(m_xdg.Xdg() + QStringLiteral("/autostart")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("dozemark.desktop")});

    EXPECT_TRUE(autostart.Remove());
    EXPECT_FALSE(autostart.Exists());
    EXPECT_TRUE(autostart.Remove()) << "nothing left to remove is not a failure";
}

TEST_F(AutostartFilesTest, WriteFailsWhenTheFolderCannotBeMade)
{
    // Opening this path for writing works only while no folder of that name exists, so nothing may
    // create the configuration folder earlier in the test.
    QFile blocker(m_xdg.Xdg());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_FALSE(m_autostart.Write("/home/me/week.dzm"));
    EXPECT_FALSE(m_autostart.Exists());
}

// Write takes raw bytes. Decoding bad UTF-8 usually yields U+FFFD, so a name that truly contains
// that character must be told apart from one that merely decodes to it. The accepted first write
// also supplies the entry that the refused ones must leave alone.
TEST_F(AutostartFilesTest, WriteRefusesAFileNameThatIsNotUtf8AndKeepsThePreviousEntry)
{
    // U+FFFD is a character like any other.
    ASSERT_TRUE(m_autostart.Write("/home/me/bad\xEF\xBF\xBD.dzm"));
    QFile entry(QString::fromStdString(m_autostart.Path()));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray before = entry.readAll();
    entry.close();

    // A stray byte, and a surrogate encoded as if it were a character.
    for (const char* pszFile : {"/home/me/bad\xFF.dzm", "/home/me/bad\xED\xA0\x80.dzm"}) {
        EXPECT_FALSE(m_autostart.Write(pszFile));
        // Comparing the bytes after each refusal catches a write that reports failure but has
        // already emptied or replaced the entry.
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        EXPECT_EQ(entry.readAll(), before);
        entry.close();
    }
}

} // namespace

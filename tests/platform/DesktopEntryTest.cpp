/*
 * Checks the way from a desktop entry file to a command that can be run. ParseDesktopEntry turns
 * the file's text into a CDesktopEntry, ExecArguments splits its Exec line and fills in the field
 * codes, DesktopEntryDirs gives the folders to search, and FindDesktopEntry picks an entry from
 * them for an answer naming one or more entries. The first tests are tables of input and expected
 * result that need no files; the lookup test writes real entries into a temporary folder.
 */
#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Readable entries in failure messages.
void PrintTo(const CDesktopEntry& entry, std::ostream* pOut)
{
    *pOut << "{file " << entry.strFile.toStdString() << ", Exec " << entry.exec.toStdString() << ", Name "
          << entry.name.toStdString() << ", Icon " << entry.icon.toStdString() << ", Path "
          << entry.workDir.toStdString() << "}";
}

namespace {

TEST(DesktopEntryTest, ParsesTheKeysOfTheDesktopEntryGroup)
{
    const struct {
        const char* pszCase;
        QByteArray text;
        CDesktopEntry entry; // strFile is "/apps/x.desktop"
    } kCases[] = {
        {"all four",
         "# made by hand\n[Desktop Entry]\nType=Application\nName=Player\nIcon=alarm\nPath=/work\nExec=player %f\n",
         {{}, "player %f", "Player", "alarm", "/work"}},
        {"other groups before and after",
         "[Other]\nExec=wrong\n[Desktop Entry]\nExec=right\n[Desktop Action play]\nExec=action\n",
         {{}, "right", {}, {}, {}}},
        {"no group", "Exec=player %f\n", {}},
        {"another group's name", "[Desktop Entry Extra]\nExec=player %f\n", {}},
        {"blanks around lines and \"=\"",
         "  [Desktop Entry]  \n\t Exec = player-url --play %u  \n",
         {{}, "player-url --play %u", {}, {}, {}}},
        {"Windows line ends",
         "[Desktop Entry]\r\nName=Player\r\nExec=player %f\r\n",
         {{}, "player %f", "Player", {}, {}}},
        {"the last of a key", "[Desktop Entry]\nExec=first\nExec=second\n", {{}, "second", {}, {}, {}}},
        {"a localized key is another key",
         "[Desktop Entry]\nName=Alarm\nName[de]=Wecker\nExec[de]=wecker\n",
         {{}, {}, "Alarm", {}, {}}},
        {"lines without \"=\"", "[Desktop Entry]\nExec\nExec player\nName=P\n", {{}, {}, "P", {}, {}}},
        {"\"=\" in the value", "[Desktop Entry]\nExec=env A=1 player\n", {{}, "env A=1 player", {}, {}, {}}},
        {"string escapes",
         "[Desktop Entry]\nExec=a\\sb\\tc\\nd\\re\\\\f\nName=x\\",
         {{}, "a b\tc\nd\re\\f", "x\\", {}, {}}},
        {"other backslashes stay for Exec",
         "[Desktop Entry]\nExec=\"say \\\"hi\\\"\" \\$HOME \\`x\\` a\\ b\n",
         {{}, "\"say \\\"hi\\\"\" \\$HOME \\`x\\` a\\ b", {}, {}, {}}},
        {"empty", "", {}},
    };
    for (const auto& c : kCases) {
        // The table leaves strFile empty and it is filled in here, so a case expecting {} still
        // requires the file's name in the result.
        CDesktopEntry expected = c.entry;
        expected.strFile = QStringLiteral("/apps/x.desktop");
        EXPECT_EQ(ParseDesktopEntry(c.text, QStringLiteral("/apps/x.desktop")), expected) << c.pszCase;
    }
}

// Each Exec line as written in an entry file, whose string escapes come
// first, then the line's own quoting and its field codes.
TEST(DesktopEntryTest, ExecLineGivesTheProgramAndItsArguments)
{
    // The spaces and quotes show that a value is put in after the line is split: "player %f" still
    // gives two arguments. The byte E9 alone is not valid UTF-8, so the path has to pass through
    // as bytes, without a trip through text.
    const QByteArray path = "/music/my \"quoted\" 'song' caf\xe9.ogg";
    // The same path with its spaces, quotes and the E9 byte percent-encoded, so a result shows
    // whether %f or %u was used.
    const QByteArray url = "file:///music/my%20%22quoted%22%20%27song%27%20caf%E9.ogg";
    // What %k must give back, after the detour through the QString in strFile.
    const QByteArray file = "/apps/dozemark-codes.desktop";
    const struct {
        const char* pszExec;
        // Nothing is expected when there is no command to run: a quote left open, an empty line,
        // or a line whose codes all vanish, as in "%d %m". An argument written as "" is different
        // and stays as an empty one.
        std::optional<QByteArrayList> args;
    } kCases[] = {
        {"player %f", {{"player", path}}},
        {"player %F", {{"player", path}}},
        {"player --play %u", {{"player", "--play", url}}},
        {"player %U", {{"player", url}}},
        {"player %f %u", {{"player", path, url}}},
        {R"("player-quoted" "two  words" "say \"hi\"" "back\\\\slash \$HOME \`x\`" 100%% %F)",
         {{"player-quoted", "two  words", "say \"hi\"", "back\\slash $HOME `x`", "100%", path}}},
        // Without %f %F %u %U the file comes last; %d %m give nothing.
        {"player-codes %i --name=%c %k %d %m\\s--end",
         {{"player-codes", "--icon", "alarm-clock", "--name=Player D", file, "--end", path}}},
        {"player --file=%f", {{"player", "--file=" + path}}},
        {"player %d%m %n%N%v", {{"player", path}}},
        {"player a%db", {{"player", "ab", path}}},
        {"player 100%", {{"player", "100%", path}}},
        {R"(player "")", {{"player", "", path}}},
        {R"(player a"b c"d)", {{"player", "ab cd", path}}},
        {R"(player "%f")", {{"player", path}}},
        {R"(player "a\b" "\\\\")", {{"player", "a\\b", "\\", path}}},
        {R"(player a\\ b \\"x\\" \\\\)", {{"player", "a b", "\"x\"", "\\", path}}},
        {R"(player \\)", {{"player", "\\", path}}},
        {R"("my player" %f)", {{"my player", path}}},
        {"  player\\t\\ttab\\nline   %f  ", {{"player", "tab", "line", path}}},
        {R"(player "%f)", std::nullopt},
        {R"("player)", std::nullopt},
        {R"(player "a\")", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"%d %m", std::nullopt},
    };
    for (const auto& c : kCases) {
        // Parsing the line first applies the string escapes, so the cases cover both layers. Four
        // backslashes in a quoted argument become two here and one in ExecArguments, while \$
        // passes through unchanged and loses its backslash only there. The space in the name shows
        // that --name=%c remains one argument.
        const CDesktopEntry entry =
            ParseDesktopEntry("[Desktop Entry]\nName=Player D\nIcon=alarm-clock\nExec=" + QByteArray(c.pszExec) + "\n",
                              QFile::decodeName(file));
        EXPECT_EQ(ExecArguments(entry, path, url), c.args) << c.pszExec;
    }
}

// With an icon %i becomes two arguments, --icon and the name. Without one both must go, since a
// bare --icon would take the file as its value.
TEST(DesktopEntryTest, IconCodeGivesNothingWithoutAnIcon)
{
    const CDesktopEntry entry{QStringLiteral("/apps/x.desktop"), "player %i %f", "Player", {}, {}};
    EXPECT_EQ(ExecArguments(entry, "/a.ogg", "file:///a.ogg"), (QByteArrayList{"player", "/a.ogg"}));
}

// The folders are passed in as values, so the environment is not touched. An empty value counts as
// unset, and relative or empty parts are dropped: "rel:/b::" leaves just /b, which is enough to
// keep the default system folders out.
TEST(DesktopEntryTest, EntriesAreLookedUpInTheUsersFolderFirst)
{
    const struct {
        const char* pszCase;
        const char* pszDataHome;
        const char* pszDataDirs;
        QStringList dirs;
    } kCases[] = {
        {"both set", "/home/me/data", "/a:/b", {"/home/me/data/applications", "/a/applications", "/b/applications"}},
        {"neither set",
         "",
         "",
         {"/home/me/.local/share/applications", "/usr/local/share//applications", "/usr/share//applications"}},
        {"relative folders", "data", "rel:/b::", {"/home/me/.local/share/applications", "/b/applications"}},
    };
    for (const auto& c : kCases) {
        // The comparison is textual. The double slashes in the table come from default folders
        // that already end in one before "/applications" is added.
        EXPECT_EQ(DesktopEntryDirs(QString::fromLatin1(c.pszDataHome), QString::fromLatin1(c.pszDataDirs),
                                   QStringLiteral("/home/me")),
                  c.dirs)
            << c.pszCase;
    }
}

// Entry files in the folders "home" and "sys" of a temporary folder.
class DesktopEntryLookupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void Write(const QString& strPath, const QByteArray& content)
    {
        QFile entry(m_dir.filePath(strPath));
        // Opening a file does not create its folders, so nested paths such as sys/acme need this
        // first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(entry).path()));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // The file is closed when entry goes out of scope, so its content is on disk before a
        // lookup reads it.
        entry.write(content);
    }

    // The Exec line of the entry found for the answer, and its file's path
    // within the temporary folder; nothing when none is found.
    std::optional<std::pair<QByteArray, QString>> Find(const QByteArray& answer) const
    {
        // The order of the two folders is what makes "home" win over "sys".
        const std::optional<CDesktopEntry> entry =
            FindDesktopEntry(answer, {m_dir.filePath(QStringLiteral("home")), m_dir.filePath(QStringLiteral("sys"))});
        if (!entry)
            return std::nullopt;
        // A relative path keeps the random name of the temporary folder out of the expected
        // results.
        return std::pair{entry->exec, QDir(m_dir.path()).relativeFilePath(entry->strFile)};
    }

    QTemporaryDir m_dir;
};

TEST_F(DesktopEntryLookupTest, FindsTheFirstEntryOfTheAnswerThatHasAnExecLine)
{
    Write(QStringLiteral("home/plain.desktop"), "[Desktop Entry]\nExec=player-plain %f\n");
    // Has the same name as the user's entry, so finding this Exec line would mean the folders were
    // searched in the wrong order.
    Write(QStringLiteral("sys/plain.desktop"), "[Desktop Entry]\nExec=not-this %f\n");
    Write(QStringLiteral("sys/system.desktop"), "[Desktop Entry]\nExec=player-system %f\n");
    Write(QStringLiteral("sys/acme/tools-url.desktop"), "[Desktop Entry]\nExec=player-acme %u\n");
    // For kde-apps-media-player.desktop the first dash has to stay while the next two become
    // folder separators, so replacing every dash, or only the first, would miss it.
    Write(QStringLiteral("sys/kde-apps/media/player.desktop"), "[Desktop Entry]\nExec=player-kde %u\n");
    // This Exec line belongs to the action's group, so the entry itself has none.
    Write(QStringLiteral("home/action-only.desktop"),
          "[Desktop Entry]\nName=x\n[Desktop Action play]\nExec=player %f\n");
    Write(QStringLiteral("sys/action-only.desktop"), "[Desktop Entry]\nExec=hidden-by-the-users %f\n");
    // Found only through a dash, as sub-inner.desktop would be. An answer that already contains a
    // slash finds nothing, although the file exists.
    Write(QStringLiteral("sys/sub/inner.desktop"), "[Desktop Entry]\nExec=player-inner %f\n");
    // A complete entry, so only its file name can be the reason for turning it down.
    Write(QStringLiteral("sys/plain.txt"), "[Desktop Entry]\nExec=player-text %f\n");
    using CFound = std::optional<std::pair<QByteArray, QString>>;
    // An answer is a list separated by semicolons and tried from left to right, with blanks and a
    // line end around a name ignored. A name that yields no usable entry passes the search on to
    // the next one.
    const struct {
        const char* pszAnswer;
        CFound found;
    } kCases[] = {
        {"plain.desktop", {{"player-plain %f", "home/plain.desktop"}}},
        {"system.desktop", {{"player-system %f", "sys/system.desktop"}}},
        // A vendor's prefix may be a folder, at any dash.
        {"acme-tools-url.desktop", {{"player-acme %u", "sys/acme/tools-url.desktop"}}},
        {"kde-apps-media-player.desktop", {{"player-kde %u", "sys/kde-apps/media/player.desktop"}}},
        {"gone.desktop;system.desktop", {{"player-system %f", "sys/system.desktop"}}},
        {" plain.desktop ;system.desktop\n", {{"player-plain %f", "home/plain.desktop"}}},
        // The user's entry without an Exec line hides the system's.
        {"action-only.desktop", std::nullopt},
        {"action-only.desktop;system.desktop", {{"player-system %f", "sys/system.desktop"}}},
        {"sub/inner.desktop", std::nullopt},
        {"plain.txt", std::nullopt},
        {"gone.desktop", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Find(c.pszAnswer), c.found) << c.pszAnswer;
}

} // namespace

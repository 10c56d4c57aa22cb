#include "CommandLine.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

enum class EOutcome { Start, Help, Version, Error };

struct CCase {
    QStringList args;
    EOutcome outcome;
    bool bRun = false;
    bool bMinimized = false;
    // Relative names are expected against the current folder.
    QString strFile = {};
    // For errors: what the message begins with.
    QString strError = {};
};

TEST(CommandLineTest, ArgumentsGiveTheStartState)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strOldDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString strHere = QDir::currentPath() + QLatin1Char('/');

    const CCase kCases[] = {
        {{}, EOutcome::Start},
        {{"--run"}, EOutcome::Start, true},
        {{"--minimized"}, EOutcome::Start, false, true},
        {{"/home/me/week.dzm"}, EOutcome::Start, false, false, "/home/me/week.dzm"},
        {{"--run", "--minimized", "/home/me/week.dzm"}, EOutcome::Start, true, true, "/home/me/week.dzm"},
        {{"/home/me/week.dzm", "--minimized", "--run"}, EOutcome::Start, true, true, "/home/me/week.dzm"},
        {{"--minimized", "/home/me/week.dzm", "--run"}, EOutcome::Start, true, true, "/home/me/week.dzm"},
        {{"week.dzm"}, EOutcome::Start, false, false, strHere + "week.dzm"},
        {{"--run", "weeks/my week.dzm"}, EOutcome::Start, true, false, strHere + "weeks/my week.dzm"},
        {{"/no/such/folder/gone.dzm"}, EOutcome::Start, false, false, "/no/such/folder/gone.dzm"},
        // After "--" a name that looks like an option is a file.
        {{"--", "--run"}, EOutcome::Start, false, false, strHere + "--run"},
        {{"--help"}, EOutcome::Help},
        {{"-h"}, EOutcome::Help},
        {{"--run", "--help", "a.dzm", "b.dzm"}, EOutcome::Help},
        {{"--version"}, EOutcome::Version},
        {{"-v"}, EOutcome::Version},
        {{"--bogus"}, EOutcome::Error, false, false, {}, "Unknown option 'bogus'."},
        {{"--run", "-x", "week.dzm"}, EOutcome::Error, false, false, {}, "Unknown option 'x'."},
        {{"--run=yes"}, EOutcome::Error, false, false, {}, "Unexpected value after '--run'."},
        {{"a.dzm", "b.dzm"}, EOutcome::Error, false, false, {}, "Only one schedule file can be given, not 2."},
    };
    for (const CCase& c : kCases) {
        const QString strArgs = c.args.join(QLatin1Char(' '));
        SCOPED_TRACE(strArgs.toStdString());
        const CStartOptions options = ParseCommandLine(QStringList{QStringLiteral("dozemark")} + c.args);
        EXPECT_EQ(options.bExit, c.outcome != EOutcome::Start);
        switch (c.outcome) {
        case EOutcome::Start:
            EXPECT_EQ(options.bRun, c.bRun);
            EXPECT_EQ(options.bMinimized, c.bMinimized);
            EXPECT_EQ(options.strFile, c.strFile);
            EXPECT_TRUE(options.strMessage.isEmpty());
            break;
        case EOutcome::Help:
            EXPECT_EQ(options.nExitStatus, 0);
            EXPECT_TRUE(options.strMessage.startsWith(QStringLiteral("Usage: "))) << options.strMessage.toStdString();
            for (const char* pszPart : {"[FILE.dzm]", "--run", "--minimized", "--help", "--version"})
                EXPECT_TRUE(options.strMessage.contains(QLatin1String(pszPart))) << pszPart;
            break;
        case EOutcome::Version:
            EXPECT_EQ(options.nExitStatus, 0);
            EXPECT_EQ(options.strMessage, QStringLiteral("Dozemark " DOZEMARK_VERSION "\n"));
            break;
        case EOutcome::Error:
            EXPECT_EQ(options.nExitStatus, 1);
            EXPECT_TRUE(options.strMessage.startsWith(c.strError + QStringLiteral("\n\nUsage: ")))
                << options.strMessage.toStdString();
            EXPECT_TRUE(options.strMessage.contains(QLatin1String("--minimized")));
            break;
        }
    }
    QDir::setCurrent(strOldDir);
}

} // namespace

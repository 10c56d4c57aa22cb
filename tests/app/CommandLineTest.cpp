/*
 * Checks what a command line is turned into: a start state, a help or version text, or an error
 * with its exit status. Most tests go through Parse, which puts raw argument bytes behind a
 * program name and a working folder, and compare the options that come back. Others look at file
 * names that are not valid UTF-8, at taking out the toolkit's own options, and at the texts under
 * a translator that marks them. The last test starts the built program itself and reads its two
 * output streams and its exit code.
 */
#include "CommandLine.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses the arguments' bytes after the program's name, started in folder.
CStartOptions Parse(const std::vector<std::string>& args, const QByteArray& folder)
{
    // The program's name takes the first place, as in argv, and is not read as a file. The folder
    // goes in as bytes, so it too may hold a name that is not UTF-8.
    CCommandLine command{{"dozemark"}, folder.toStdString()};
    command.args.insert(command.args.end(), args.begin(), args.end());
    return ParseCommandLine(command);
}

// The stand-in for a byte that is not part of valid UTF-8.
QString Byte(char16_t c)
{
    // Gives a lone low surrogate: 0xff becomes U+DCFF and 0xc0 becomes U+DCC0. Valid UTF-8 never
    // decodes to a lone surrogate, so such a character can be told from real text and turned back
    // into its byte. It is used for bytes from 0x80 up, as lower ones are plain ASCII.
    return QChar(static_cast<char16_t>(0xDC00 + c));
}

enum class EOutcome { Start, Help, Version, Error };

// Rows are filled from left to right, so an error row has to spell out false, false and an empty
// file name before it reaches its message.
struct CCase {
    QStringList args;
    EOutcome outcome;
    bool bRun = false;
    bool bMinimized = false;
    // Relative names are expected against the working folder.
    QString strFile = {};
    // For errors: what the message begins with.
    QString strError = {};
};

TEST(CommandLineTest, ArgumentsGiveTheStartState)
{
    // Parse is given the folder without the slash at its end; joining folder and name has to add
    // it.
    const QString strHere = QStringLiteral("/home/me/");

    // Help wins over other mistakes: two files alone are an error, but with "--help" beside them
    // they are not. Unknown options are collected into one message and named without their values,
    // so "--bogus=1" is listed as '--bogus', while "-y" after "--" is a file and is not listed.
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
        // One dash or two.
        {{"-run", "-minimized"}, EOutcome::Start, true, true},
        {{"--help"}, EOutcome::Help},
        {{"-h"}, EOutcome::Help},
        {{"-help"}, EOutcome::Help},
        {{"--run", "--help", "a.dzm", "b.dzm"}, EOutcome::Help},
        {{"--version"}, EOutcome::Version},
        {{"-v"}, EOutcome::Version},
        {{"--bogus"}, EOutcome::Error, false, false, {}, "Unknown option '--bogus'."},
        {{"--run", "-x", "week.dzm"}, EOutcome::Error, false, false, {}, "Unknown option '-x'."},
        // A file name typed as an option is one unknown option, not letters.
        {{"-x.dzm"}, EOutcome::Error, false, false, {}, "Unknown option '-x.dzm'."},
        {{"-hv"}, EOutcome::Error, false, false, {}, "Unknown option '-hv'."},
        {{"-x", "--bogus=1", "--", "-y"}, EOutcome::Error, false, false, {}, "Unknown options: '-x', '--bogus'."},
        {{"--run=yes"}, EOutcome::Error, false, false, {}, "Unexpected value after '--run'."},
        {{"-minimized=no"}, EOutcome::Error, false, false, {}, "Unexpected value after '-minimized'."},
        {{"a.dzm", "b.dzm"}, EOutcome::Error, false, false, {}, "Only one schedule file can be given, not 2."},
    };
    for (const CCase& c : kCases) {
        const QString strArgs = c.args.join(QLatin1Char(' '));
        SCOPED_TRACE(strArgs.toStdString());
        std::vector<std::string> args;
        // The parser takes bytes, so the text goes back to UTF-8 first.
        for (const QString& strArg : c.args)
            args.push_back(strArg.toStdString());
        const CStartOptions options = Parse(args, QByteArrayLiteral("/home/me"));
        // Only a start goes on to the window; help, version and errors all end the program with a
        // message.
        EXPECT_EQ(options.bExit, c.outcome != EOutcome::Start);
        // Each outcome compares the fields that matter for it. The flags in the help row that also
        // has "--run", for instance, are not looked at.
        switch (c.outcome) {
        case EOutcome::Start:
            EXPECT_EQ(options.bRun, c.bRun);
            EXPECT_EQ(options.bMinimized, c.bMinimized);
            EXPECT_EQ(options.strFile, c.strFile);
            EXPECT_TRUE(options.strMessage.isEmpty());
            break;
        case EOutcome::Help:
            EXPECT_EQ(options.nExitStatus, 0);
            EXPECT_TRUE(options.strMessage.startsWith(QStringLiteral("Usage: dozemark [options] [FILE.dzm]\n")))
                << options.strMessage.toStdString();
            for (const char* pszPart : {"[FILE.dzm]", "--run", "--minimized", "--help", "--version"})
                EXPECT_TRUE(options.strMessage.contains(QLatin1String(pszPart))) << pszPart;
            break;
        case EOutcome::Version:
            EXPECT_EQ(options.nExitStatus, 0);
            EXPECT_EQ(options.strMessage, QStringLiteral("Dozemark " DOZEMARK_VERSION "\n"));
            break;
        case EOutcome::Error:
            EXPECT_EQ(options.nExitStatus, 1);
            // The two line breaks pin the end of the error text as well: nothing may stand between
            // the expected sentence and the usage that follows it.
            EXPECT_TRUE(options.strMessage.startsWith(c.strError + QStringLiteral("\n\nUsage: ")))
                << options.strMessage.toStdString();
            EXPECT_TRUE(options.strMessage.contains(QLatin1String("--minimized")));
            break;
        }
    }
}

TEST(CommandLineTest, FileNameKeepsItsBytes)
{
    // A working folder whose name is not UTF-8 either.
    const QByteArray folder = QByteArrayLiteral("/home/d\xff");
    const QString strHere = "/home/d" + Byte(0xff) + '/';
    const struct {
        // A hex escape takes in all hex digits that follow it, so in a new row the text after a
        // byte must not begin with one. A dot, a slash or the "v" of "veil" ends it.
        std::vector<std::string> args;
        QString strFile;
    } kCases[] = {
        {{"/w/r\xc3\xa9veil \xe2\x82\xac\xf0\x9f\x98\x80.dzm"}, QStringLiteral("/w/r\u00e9veil \u20ac\U0001F600.dzm")},
        {{"/w/bad\xff.dzm"}, "/w/bad" + Byte(0xff) + ".dzm"},
        {{"/w/caf\xe9/x.dzm"}, "/w/caf" + Byte(0xe9) + "/x.dzm"},
        {{"caf\xe9.dzm"}, strHere + "caf" + Byte(0xe9) + ".dzm"},
        {{"--run", "--", "\xff"}, strHere + Byte(0xff)},
        // Not UTF-8 though shaped like it: an overlong '/', an encoded
        // surrogate (which must not read as the stand-in for 0xff), a code
        // past U+10FFFF, a sequence cut short.
        {{"/w/\xc0\xaf"}, "/w/" + Byte(0xc0) + Byte(0xaf)},
        {{"/w/\xed\xb3\xbf"}, "/w/" + Byte(0xed) + Byte(0xb3) + Byte(0xbf)},
        {{"/w/\xf4\x90\x80\x80"}, "/w/" + Byte(0xf4) + Byte(0x90) + Byte(0x80) + Byte(0x80)},
        {{"/w/\xe2\x82"}, "/w/" + Byte(0xe2) + Byte(0x82)},
        {{"/w/\xe2\x82.dzm"}, "/w/" + Byte(0xe2) + Byte(0x82) + ".dzm"},
    };
    for (const auto& c : kCases) {
        // The file name is the last argument in each row, so it names the case.
        SCOPED_TRACE(c.args.back());
        const CStartOptions options = Parse(c.args, folder);
        EXPECT_FALSE(options.bExit) << options.strMessage.toStdString();
        EXPECT_EQ(options.strFile, c.strFile);
    }
}

TEST(CommandLineTest, RelativeFileIsMadeAbsoluteAgainstTheWorkingFolder)
{
    // A folder that already ends in a slash gets no second one: "/" and "week.dzm" give
    // "/week.dzm".
    const struct {
        QByteArray folder;
        QString strFile;
    } kCases[] = {
        {QByteArrayLiteral("/home/me"), QStringLiteral("/home/me/week.dzm")},
        {QByteArrayLiteral("/"), QStringLiteral("/week.dzm")},
        // A folder that could not be read leaves the name as given.
        {QByteArray(), QStringLiteral("week.dzm")},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Parse({"week.dzm"}, c.folder).strFile, c.strFile) << c.folder.toStdString();
}

TEST(CommandLineTest, ToolkitOptionsAreTakenOutBeforeTheCommandLineIsRead)
{
    // Some toolkit options take the next argument with them, as "-platform" does with "xcb";
    // "-style=Fusion" carries its value and "-reverse" has none. So in "-title --run" the second
    // word is a title and nothing is left. An option the toolkit does not know, such as "-x.dzm",
    // stays for the program's own parser to report.
    const struct {
        std::vector<const char*> args;
        std::vector<const char*> rest;
    } kCases[] = {
        {{"-platform", "xcb", "--run", "week.dzm"}, {"--run", "week.dzm"}},
        {{"--platform", "offscreen", "-style=Fusion", "-reverse", "--help"}, {"--help"}},
        {{"-display", ":1", "-geometry", "10x10", "-stylesheet", "a.qss", "-x.dzm"}, {"-x.dzm"}},
        // After "--" everything is a file; an option's value is never one.
        {{"-reverse", "--", "-platform", "xcb"}, {"--", "-platform", "xcb"}},
        {{"-title", "--run"}, {}},
        {{"week.dzm", "-minimized"}, {"week.dzm", "-minimized"}},
    };
    for (const auto& c : kCases) {
        CCommandLine command{{"/usr/bin/dozemark"}, "/home/me"};
        command.args.insert(command.args.end(), c.args.begin(), c.args.end());
        CCommandLine expected{{"/usr/bin/dozemark"}, "/home/me"};
        expected.args.insert(expected.args.end(), c.rest.begin(), c.rest.end());
        // The whole command is compared, so the program's name and the working folder must come
        // through unchanged too.
        EXPECT_EQ(WithoutToolkitOptions(command), expected) << c.args.size() << " arguments";
    }
}

// Marks each text of the context "CommandLine" and turns any other into
// "LEAK", as a catalogue translating the program's texts and Qt's would.
class CMarkingTranslator : public QTranslator {
public:
    QString translate(const char* pszContext, const char* pszSource, const char*, int) const override
    {
        if (qstrcmp(pszContext, "CommandLine") != 0)
            return QStringLiteral("LEAK");
        // The brackets show where a translated text begins and ends, so a line put together
        // without translation stands out.
        return QLatin1Char('<') + QString::fromUtf8(pszSource) + QLatin1Char('>');
    }
    // A translator with no catalogue loaded counts as empty, and installTranslator returns false
    // for an empty one, which would stop the test at its first assertion.
    bool isEmpty() const override { return false; }
};

TEST(CommandLineTest, EveryTextPrintedIsTheProgramsOwnTranslation)
{
    CMarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // The lists reach each kind of message in turn: help, version, one unknown option, several of
    // them, an unexpected value and too many files.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"--version"}, {"-x.dzm"}, {"-x", "-y"}, {"--run=1"}, {"a.dzm", "b.dzm"}}) {
        const CStartOptions options = Parse(args, QByteArrayLiteral("/home/me"));
        const std::string strMessage = options.strMessage.toStdString();
        SCOPED_TRACE(strMessage);
        ASSERT_TRUE(options.bExit);
        // A text fetched under another context, such as one from Qt's own command line parser,
        // would show up here.
        EXPECT_FALSE(options.strMessage.contains(QLatin1String("LEAK")));
        // Option names and the file placeholder stand as they are; every
        // line holds a translated text.
        for (const QString& strLine : options.strMessage.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(strLine.contains(QLatin1Char('<')) && strLine.endsWith(QLatin1Char('>')))
                << strLine.toStdString();
    }
    // Other tests in this process compare with the untranslated English texts, so the translator
    // must not stay installed.
    QCoreApplication::removeTranslator(&translator);
}

// The built program, run without a display: what it prints and its status.
TEST(CommandLineTest, ProgramAnswersWithoutADisplay)
{
    // Help and version go to standard output with status 0, errors to standard error with status
    // 1. The row with "-platform xcb" also shows that the program takes toolkit options out before
    // it parses; left in, they would be reported as unknown.
    const struct {
        QStringList args;
        int nStatus;
        const char* pszOut; // what standard output begins with
        const char* pszErr; // what standard error begins with
    } kCases[] = {
        {{"--help"}, 0, "Usage: dozemark [options] [FILE.dzm]\n", ""},
        {{"-platform", "xcb", "-v"}, 0, "Dozemark " DOZEMARK_VERSION "\n", ""},
        {{"-x.dzm"}, 1, "", "Unknown option '-x.dzm'.\n\nUsage: dozemark "},
        {{"a.dzm", "--run", "b.dzm"}, 1, "", "Only one schedule file can be given, not 2."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The xcb platform chosen below needs an X display. With none to be found, a program that
        // set up its windows before answering would fail instead of printing.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // LC_ALL outranks LANG, and LANGUAGE can choose a translation by itself, so both are
        // removed below. Otherwise the English texts expected above would depend on the machine's
        // settings.
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("LANGUAGE"));
        env.remove(QStringLiteral("LC_ALL"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(DOZEMARK_PROGRAM), c.args);
        // The limit is 20 seconds. The wait also fails if the program could not be started. When
        // it runs out, the test returns here and the QProcess destructor kills the program.
        ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end";
        // The exit code means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.nStatus);
        const QString strOut = QString::fromUtf8(program.readAllStandardOutput());
        const QString strErr = QString::fromUtf8(program.readAllStandardError());
        // Empty expected means nothing at all on that stream.
        const auto matches = [](const QString& strText, const char* pszStart) {
            return *pszStart ? strText.startsWith(QLatin1String(pszStart)) : strText.isEmpty();
        };
        EXPECT_TRUE(matches(strOut, c.pszOut)) << strOut.toStdString();
        EXPECT_TRUE(matches(strErr, c.pszErr)) << strErr.toStdString();
    }
}

} // namespace

/*
 * Turns the raw argument bytes of a start into what the program is to do. ParseCommandLine leaves
 * the sorting of the arguments to ParseStartArguments, then maps the action it reports either to a
 * text with an exit status or to the run, minimized and file choices. WithoutToolkitOptions is a
 * separate pass that returns a command of the same kind, so its result can be given to
 * ParseCommandLine. Nothing is printed here: the caller gets the text and decides where it goes.
 */
#include "CommandLine.h"

#include "alarm/StartArguments.h"
#include "ui/NameBytes.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The name made absolute against the folder, both in ArgumentText's form.
QString AbsoluteName(const QString& strName, const std::string& folder)
{
    // With an empty folder the join below would give "/name", a file in the root folder, so the
    // name stays relative instead.
    if (strName.startsWith(QLatin1Char('/')) || folder.empty())
        return strName;
    const QString strFolder = ArgumentText(folder);
    // The root folder already ends in a slash: "/" and "a.dzm" give "/a.dzm", not "//a.dzm".
    return strFolder.endsWith(QLatin1Char('/')) ? strFolder + strName : strFolder + QLatin1Char('/') + strName;
}

// The translation context of every text the command line prints.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The toolkit's own options, which QApplication takes out of the command
// line: those followed by a value, then those standing alone. Each may be
// written with one dash or two; "-style=NAME" and the like carry their value.
const char* const kToolkitValueOptions[] = {
    "platform",   "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowicon",
    "icon",       "qwindowtitle",       "title",         "session", "display",         "name",     "style",
    "stylesheet", "qmljsdebugger"};
const char* const kToolkitFlagOptions[] = {"reverse", "testability", "widgetcount", "qdevel",
                                           "sync",    "nograb",      "dograb"};

// The name of an option argument ("--run=x" gives "run"), empty for an
// argument that is not an option.
QString OptionName(const QString& strArg)
{
    if (!strArg.startsWith(QLatin1Char('-')) || strArg == QLatin1String("-"))
        return {};
    // At most two dashes are taken off, so "---style" leaves "-style", which matches no table
    // entry. A bare "--" leaves an empty name.
    QString strName = strArg.mid(strArg.startsWith(QLatin1String("--")) ? 2 : 1);
    return strName.section(QLatin1Char('='), 0, 0);
}

bool IsAmong(const QString& strName, const auto& names)
{
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* pszName) { return strName == QLatin1String(pszName); });
}

struct CHelpEntry {
    QString strNames;
    QString strText;
};

// The help, laid out as "Usage: ..." and two tables, all in this program's
// own words so that it reads in one language.
QString HelpText(const QString& strProgram)
{
    const CHelpEntry options[] = {
        {QStringLiteral("-h, --help"), CommandLine::tr("Shows this help.")},
        {QStringLiteral("-v, --version"), CommandLine::tr("Shows the version.")},
        {QStringLiteral("--run"), CommandLine::tr("Arms the next alarm at once.")},
        {QStringLiteral("--minimized"), CommandLine::tr("Starts hidden in the notification area.")},
    };
    const CHelpEntry file{QStringLiteral("FILE.dzm"), CommandLine::tr("The schedule file to load.")};
    qsizetype nWidth = file.strNames.size();
    // The width covers the file row too, so both tables line up: "-v, --version" is the longest at
    // 13 characters, and "--run" is padded with 8 spaces.
    for (const CHelpEntry& entry : options)
        nWidth = std::max(nWidth, entry.strNames.size());
    const auto row = [&](const CHelpEntry& entry) {
        return QStringLiteral("  %1  %2\n").arg(entry.strNames.leftJustified(nWidth), entry.strText);
    };
    QString strHelp = CommandLine::tr("Usage: %1 [options] [FILE.dzm]").arg(strProgram) + QLatin1Char('\n')
                      + CommandLine::tr("Dozemark, an alarm clock with one alarm for each weekday.")
                      + QStringLiteral("\n\n") + CommandLine::tr("Options:") + QLatin1Char('\n');
    for (const CHelpEntry& entry : options)
        strHelp += row(entry);
    strHelp += QLatin1Char('\n') + CommandLine::tr("Arguments:") + QLatin1Char('\n') + row(file);
    return strHelp;
}

} // namespace

CStartOptions ParseCommandLine(const CCommandLine& command)
{
    std::vector<std::string> args = command.args;
    if (!args.empty())
        args.erase(args.begin());
    const CStartArguments start = ParseStartArguments(args);

    CStartOptions options;
    // Used only before the choices are copied below, so an ending start leaves bRun, bMinimized
    // and strFile at their defaults.
    const auto stop = [&](int nStatus, const QString& strMessage) {
        options.bExit = true;
        options.nExitStatus = nStatus;
        options.strMessage = strMessage;
        return options;
    };
    const QString strProgram = command.args.empty() ? QStringLiteral("dozemark") : ArgumentText(command.args.front());
    const QString strHelp = HelpText(strProgram.section(QLatin1Char('/'), -1));
    const auto fail = [&](const QString& strError) {
        // Both texts go into one arg() call, which fills the markers in a single pass: an option
        // typed as "--%2" is shown as typed and not replaced by the help.
        return stop(1, QStringLiteral("%1\n\n%2").arg(strError, strHelp));
    };
    switch (start.m_action) {
    case CStartArguments::EAction::UnknownOption: {
        if (start.m_unknown.size() == 1)
            return fail(CommandLine::tr("Unknown option '%1'.").arg(ArgumentText(start.m_unknown.front())));
        QStringList typed;
        for (const std::string& strOption : start.m_unknown)
            typed << QLatin1Char('\'') + ArgumentText(strOption) + QLatin1Char('\'');
        return fail(CommandLine::tr("Unknown options: %1.").arg(typed.join(QStringLiteral(", "))));
    }
    case CStartArguments::EAction::OptionValue:
        return fail(CommandLine::tr("Unexpected value after '%1'.").arg(ArgumentText(start.m_strOption)));
    case CStartArguments::EAction::Help: return stop(0, strHelp);
    case CStartArguments::EAction::Version:
        return stop(0, CommandLine::tr("Dozemark %1").arg(QLatin1String(DOZEMARK_VERSION)) + QLatin1Char('\n'));
    case CStartArguments::EAction::TooManyFiles:
        return fail(CommandLine::tr("Only one schedule file can be given, not %1.").arg(start.m_nFiles));
    case CStartArguments::EAction::Start: break;
    }
    options.bRun = start.m_bRun;
    options.bMinimized = start.m_bMinimized;
    // Without this test an empty name would be joined to the folder, and a start without a file
    // would seem to name one.
    if (!start.m_strFile.empty())
        options.strFile = AbsoluteName(ArgumentText(start.m_strFile), command.strFolder);
    return options;
}

CCommandLine WithoutToolkitOptions(const CCommandLine& command)
{
    const std::vector<std::string>& args = command.args;
    // Keeps the program's name, or nothing when there are no arguments at all, so the end iterator
    // never passes the end.
    CCommandLine rest{{args.begin(), args.begin() + std::min<std::size_t>(args.size(), 1)}, command.strFolder};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The "--" is copied along with the rest, so that a later parse still takes what
            // follows as files, even a name such as "-style".
            rest.args.insert(rest.args.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        // The decoded name serves only for the comparison; the argument itself is kept as its
        // original bytes.
        const QString strName = OptionName(QString::fromStdString(arg));
        // "-platform xcb" drops two arguments. "-style=Fusion" carries its value, so it fails this
        // test and the next one and only it is dropped. When the option comes last, the extra step
        // just ends the loop.
        if (IsAmong(strName, kToolkitValueOptions) && arg.find('=') == std::string::npos)
            ++i; // its value
        else if (!IsAmong(strName, kToolkitValueOptions) && !IsAmong(strName, kToolkitFlagOptions))
            rest.args.push_back(arg);
    }
    return rest;
}

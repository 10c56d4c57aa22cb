#include "CommandLine.h"

#include <QCommandLineParser>
#include <QDir>

CStartOptions ParseCommandLine(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Dozemark, an alarm clock with one alarm for each weekday."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption run(QStringLiteral("run"), QStringLiteral("Arms the next alarm at once."));
    const QCommandLineOption minimized(QStringLiteral("minimized"),
                                       QStringLiteral("Starts hidden in the notification area."));
    parser.addOptions({help, version, run, minimized});
    parser.addPositionalArgument(QStringLiteral("FILE.dzm"), QStringLiteral("The schedule file to load."),
                                 QStringLiteral("[FILE.dzm]"));

    CStartOptions options;
    const auto stop = [&](int nStatus, const QString& strMessage) {
        options.bExit = true;
        options.nExitStatus = nStatus;
        options.strMessage = strMessage;
        return options;
    };
    const auto fail = [&](const QString& strError) {
        return stop(1, QStringLiteral("%1\n\n%2").arg(strError, parser.helpText()));
    };
    if (!parser.parse(args))
        return fail(parser.errorText());
    if (parser.isSet(help))
        return stop(0, parser.helpText());
    if (parser.isSet(version))
        return stop(0, QStringLiteral("Dozemark %1\n").arg(QLatin1String(DOZEMARK_VERSION)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(QStringLiteral("Only one schedule file can be given, not %1.").arg(files.size()));

    options.bRun = parser.isSet(run);
    options.bMinimized = parser.isSet(minimized);
    if (!files.isEmpty())
        options.strFile = QDir::current().absoluteFilePath(files.first());
    return options;
}

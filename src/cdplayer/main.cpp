// dozemark-cdplayer [--no-dialog] [--] DRIVE TRACK
//
// Plays one track of an audio CD: DRIVE is a device such as /dev/sr0 (a
// trailing "/" is allowed, an empty DRIVE means the first drive) or a disc
// image such as disc.cue, TRACK the one-based track number. The program ends
// when the track ends or the user stops it (status 0), or after telling the
// user why it cannot play (status 1). --no-dialog prints that message on
// standard error instead of showing a message box, and prints the line
// "playing" on standard output once the track's first sound has gone to the
// sound device, so that whoever started the player knows it has begun.
//
// Without a display to show its window on, messages are always printed:
// with --no-dialog the track plays without a window, and without it the
// program says that it needs a display and ends with status 1.

#include "CdPlayerWindow.h"
#include "CdTrackPlayer.h"
#include "sound/CdioDrives.h"
#include "translations/Translators.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

bool g_bPrintMessages = false;
QtMessageHandler g_previousHandler = nullptr;

void Report(QWidget* pParent, const QString& strMessage)
{
    if (g_bPrintMessages)
        std::fprintf(stderr, "%s\n", qPrintable(strMessage));
    else
        QMessageBox::warning(pParent, QCoreApplication::applicationName(), strMessage);
}

// The platforms Qt will try, from -platform or QT_QPA_PLATFORM; empty for
// its default.
QString RequestedPlatforms(int argc, char* argv[])
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

// Whether a window can be shown: X11 and Wayland need their server named in
// the environment, other platforms (offscreen, vnc, eglfs...) need none.
bool HasDisplay(int argc, char* argv[])
{
    const bool bX11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool bWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const auto Usable = [&](const QString& strEntry) {
        const QString strName = strEntry.section(QLatin1Char(':'), 0, 0); // "name:options"
        if (strName == QLatin1String("xcb"))
            return bX11;
        if (strName.startsWith(QLatin1String("wayland")))
            return bWayland;
        return true;
    };
    const QString strPlatforms = RequestedPlatforms(argc, argv);
    if (strPlatforms.isEmpty())
        return bX11 || bWayland;
    return std::ranges::any_of(strPlatforms.split(QLatin1Char(';'), Qt::SkipEmptyParts), Usable);
}

// Qt ends the program through qFatal() when the display named in the
// environment cannot be opened; that is told like any other reason not to
// play, not dumped as a crash.
void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (type != QtFatalMsg) {
        g_previousHandler(type, context, strMessage);
        return;
    }
    std::fprintf(stderr, "Can't open the display.\n");
    std::_Exit(1);
}

std::unique_ptr<QCoreApplication> MakeApplication(bool bDisplay, int& argc, char* argv[])
{
    if (!bDisplay)
        return std::make_unique<QCoreApplication>(argc, argv);
    g_previousHandler = qInstallMessageHandler(ExitOnFatal);
    auto pApp = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    return pApp;
}

} // namespace

int main(int argc, char* argv[])
{
    // Whoever reads the output may be gone long before the track ends; a
    // message then is lost, the playing goes on.
    std::signal(SIGPIPE, SIG_IGN);
    const bool bDisplay = HasDisplay(argc, argv);
    const std::unique_ptr<QCoreApplication> pApp = MakeApplication(bDisplay, argc, argv);
    const CTranslators translators(QCoreApplication::applicationDirPath());

    QCommandLineParser parser;
    const QCommandLineOption noDialog(QStringLiteral("no-dialog"),
                                      QStringLiteral("Print errors instead of showing them in a message box."));
    parser.addOption(noDialog);
    parser.addPositionalArgument(QStringLiteral("drive"), QStringLiteral("CD device or disc image."));
    parser.addPositionalArgument(QStringLiteral("track"), QStringLiteral("Track number, from 1."));
    const bool bParsed = parser.parse(QCoreApplication::arguments());
    g_bPrintMessages = parser.isSet(noDialog) || !bDisplay;

    const QStringList args = parser.positionalArguments();
    bool bNumber = false;
    const int nTrack = args.size() == 2 ? args[1].toInt(&bNumber) : 0;
    if (!bParsed || !bNumber) {
        Report(nullptr, QStringLiteral("Usage: %1 [--no-dialog] DRIVE TRACK").arg(QCoreApplication::applicationName()));
        return 1;
    }
    if (!bDisplay && !parser.isSet(noDialog)) {
        Report(nullptr, QCoreApplication::translate("CdPlayerMain", "There is no display to show the player on; "
                                                                    "with --no-dialog it plays without a window."));
        return 1;
    }

    QString strDrive = args[0];
    if (strDrive.size() > 1 && strDrive.endsWith(QLatin1Char('/')))
        strDrive.chop(1);
    if (strDrive.isEmpty()) {
        const std::vector<std::string> drives = CCdioDrives().ScanDrives();
        if (drives.empty()) {
            Report(nullptr, QCoreApplication::translate("CdPlayerMain", "No CD drive was found."));
            return 1;
        }
        strDrive = QString::fromStdString(drives.front()).chopped(1);
    }

    CCdTrackPlayer player(strDrive.toStdString(), nTrack);
    std::unique_ptr<CCdPlayerWindow> pWindow;
    if (bDisplay)
        pWindow = std::make_unique<CCdPlayerWindow>(strDrive, nTrack, player);
    if (parser.isSet(noDialog))
        QObject::connect(&player, &CCdTrackPlayer::Playing, pApp.get(), [] {
            std::fputs("playing\n", stdout);
            std::fflush(stdout);
        });
    QObject::connect(&player, &CCdTrackPlayer::Finished, pApp.get(), &QCoreApplication::quit);
    QObject::connect(&player, &CCdTrackPlayer::Failed, pApp.get(), [&pWindow](const QString& strMessage) {
        Report(pWindow.get(), strMessage);
        QCoreApplication::exit(1);
    });
    if (pWindow)
        pWindow->show();
    player.Start();
    return QCoreApplication::exec();
}

// dozemark-cdplayer [--no-dialog] [--] DRIVE TRACK
//
// Plays one track of an audio CD: DRIVE is a device such as /dev/sr0 (a
// trailing "/" is allowed, an empty DRIVE means the first drive) or a disc
// image such as disc.cue, TRACK the one-based track number. The program ends
// when the track ends or the user stops it (status 0), or after telling the
// user why it cannot play (status 1). --no-dialog prints that message on
// standard error instead of showing a message box.

#include "CdPlayerWindow.h"
#include "CdTrackPlayer.h"
#include "sound/CdioDrives.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>

namespace {

bool g_bNoDialog = false;

void Report(QWidget* pParent, const QString& strMessage)
{
    if (g_bNoDialog)
        std::fprintf(stderr, "%s\n", qPrintable(strMessage));
    else
        QMessageBox::warning(pParent, QCoreApplication::applicationName(), strMessage);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption noDialog(QStringLiteral("no-dialog"),
                                      QStringLiteral("Print errors instead of showing them in a message box."));
    parser.addOption(noDialog);
    parser.addPositionalArgument(QStringLiteral("drive"), QStringLiteral("CD device or disc image."));
    parser.addPositionalArgument(QStringLiteral("track"), QStringLiteral("Track number, from 1."));
    const bool bParsed = parser.parse(app.arguments());
    g_bNoDialog = parser.isSet(noDialog);

    const QStringList args = parser.positionalArguments();
    bool bNumber = false;
    const int nTrack = args.size() == 2 ? args[1].toInt(&bNumber) : 0;
    if (!bParsed || !bNumber) {
        Report(nullptr, QStringLiteral("Usage: %1 [--no-dialog] DRIVE TRACK").arg(app.applicationName()));
        return 1;
    }

    QString strDrive = args[0];
    if (strDrive.size() > 1 && strDrive.endsWith(QLatin1Char('/')))
        strDrive.chop(1);
    if (strDrive.isEmpty()) {
        const std::vector<std::string> drives = CCdioDrives().ScanDrives();
        if (drives.empty()) {
            Report(nullptr, QStringLiteral("No CD drive was found."));
            return 1;
        }
        strDrive = QString::fromStdString(drives.front()).chopped(1);
    }

    CCdTrackPlayer player(strDrive.toStdString(), nTrack);
    CCdPlayerWindow window(strDrive, nTrack, player);
    QObject::connect(&player, &CCdTrackPlayer::Finished, &app, &QCoreApplication::quit);
    QObject::connect(&player, &CCdTrackPlayer::Failed, &app, [&window](const QString& strMessage) {
        Report(&window, strMessage);
        QCoreApplication::exit(1);
    });
    window.show();
    player.Start();
    return app.exec();
}

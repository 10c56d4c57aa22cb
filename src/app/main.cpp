#include "CommandLine.h"
#include "platform/UserInstance.h"
#include "WakeApp.h"
#include "translations/Translators.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    // A pipe whose reader has gone (a sound device that is a pipe, say) is
    // an error to handle where it happens, not the end of the alarm.
    std::signal(SIGPIPE, SIG_IGN);
    {
        // Help, version and a bad command line are answered before any
        // window system is opened, so they work without a display.
        QCoreApplication core(argc, argv);
        const CTranslators translators(QCoreApplication::applicationDirPath());
        const CStartOptions options = ParseCommandLine(WithoutToolkitOptions(CurrentCommandLine(argc, argv)));
        if (options.bExit) {
            std::fputs(qPrintable(options.strMessage), options.nExitStatus == 0 ? stdout : stderr);
            return options.nExitStatus;
        }
    }
    QApplication app(argc, argv);
    // The main window is hidden while it sits in the tray; that must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    const CTranslators translators(QCoreApplication::applicationDirPath());
    CWakeApp theApp;
    return theApp.InitInstance(argc, argv);
}

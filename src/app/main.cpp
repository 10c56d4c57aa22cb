#include "WakeApp.h"
#include "translations/Translators.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // A pipe whose reader has gone (a sound device that is a pipe, say) is
    // an error to handle where it happens, not the end of the alarm.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    // The main window is hidden while it sits in the tray; that must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    const CTranslators translators(QCoreApplication::applicationDirPath());
    CWakeApp theApp;
    return theApp.InitInstance(argc, argv);
}

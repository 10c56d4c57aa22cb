#include "WakeApp.h"
#include "translations/Translators.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The main window is hidden while it sits in the tray; that must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    const CTranslators translators(QCoreApplication::applicationDirPath());
    CWakeApp theApp;
    return theApp.InitInstance();
}

#include "WakeApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The main window is hidden while it sits in the tray; that must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    CWakeApp theApp;
    return theApp.InitInstance();
}

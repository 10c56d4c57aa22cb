#pragma once

#include <QCoreApplication>

// The application: its start-up shows the main window and runs the event
// loop until that window ends. Hiding the window into the tray does not end
// it. Nothing is saved at exit. A later start of the program hands its
// command line to the running one and ends.
class CWakeApp {
    Q_DECLARE_TR_FUNCTIONS(CWakeApp)

public:
    // Returns the exit status once the main window has ended, or at once
    // for --help, --version, a bad command line or a later start.
    int InitInstance(int argc, char* argv[]);
};

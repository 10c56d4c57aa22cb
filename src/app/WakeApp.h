#pragma once

// The application: its start-up shows the main window and runs the event
// loop until that window ends. Hiding the window into the tray does not end
// it. Nothing is saved at exit.
class CWakeApp {
public:
    // Returns the exit status once the main window has ended.
    int InitInstance();
};

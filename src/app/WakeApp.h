#pragma once

// The application: its start-up runs the main window modally, and the
// program ends when that window closes. Nothing is saved at exit.
class CWakeApp {
public:
    // Returns FALSE (0) once the main window has closed.
    int InitInstance();
};

#pragma once

#include "SingleInstance.h"

#include <QString>

// How the program was asked to start.
struct CStartOptions {
    // Arm the next alarm at once.
    bool bRun = false;
    // Start hidden in the notification area.
    bool bMinimized = false;
    // The schedule file to load, made absolute; empty for none. It need not
    // exist: loading it reports that.
    QString strFile;
    // Set when the program is only to print strMessage and end with
    // nExitStatus at once: on standard output for status 0, else on
    // standard error.
    bool bExit = false;
    int nExitStatus = 0;
    QString strMessage;
};

// Reads "dozemark [--run] [--minimized] [FILE.dzm]", "--help" or
// "--version" from the command's raw arguments (the program first), as main()
// gets them once QApplication has taken its own options out. Every argument
// after "--" is a file. An unknown option or more than one file ends the
// program with status 1, the error and the help. Needs a QCoreApplication,
// whose first argument names the program in the help.
//
// The file is made absolute against the command's working folder (left as
// given when that is empty) and keeps its bytes: valid UTF-8 is read as such
// and every other byte 0x80..0xFF becomes U+DC80..U+DCFF, which
// ScheduleStore::FileNameBytes turns back into that byte, so that a name in
// another encoding still loads.
CStartOptions ParseCommandLine(const CStartCommand& command);

#pragma once

#include "alarm/OneInstance.h"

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
// gets them once QApplication has taken its own options out. An option may
// be written with one dash or two; "-x.dzm" is one unknown option. Every
// argument after "--" is a file. An unknown option or more than one file
// ends the program with status 1, the error and the help. The program's
// name in the help is the first argument's. Every text is translated in the
// context "CommandLine", none by Qt's own catalogue, so that a partly
// translated help cannot mix languages.
//
// The file is made absolute against the command's working folder (left as
// given when that is empty) and keeps its bytes: valid UTF-8 is read as such
// and every other byte 0x80..0xFF becomes U+DC80..U+DCFF (ArgumentText),
// which FileNameBytes turns back into that byte, so that a name in another
// encoding still loads.
CStartOptions ParseCommandLine(const CCommandLine& command);

// The command without the toolkit's own options and their values (such as
// "-platform xcb" or "-style=Fusion") before "--", so that main() can read
// the command line before QApplication takes those out.
CCommandLine WithoutToolkitOptions(const CCommandLine& command);

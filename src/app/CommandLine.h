#pragma once

#include <QString>
#include <QStringList>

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
// "--version" from args as QCoreApplication::arguments() gives them (the
// program first). Every argument after "--" is a file. An unknown option or
// more than one file ends the program with status 1, the error and the help.
// Needs a QCoreApplication, whose first argument names the program in the help.
CStartOptions ParseCommandLine(const QStringList& args);

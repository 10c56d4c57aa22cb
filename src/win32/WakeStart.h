#pragma once

#include "alarm/OneInstance.h"
#include "alarm/StartRules.h"

#include <string>

// A command line read on Windows: the start it asks for, or, for help,
// the version or an error, the message box to show and the exit status.
struct CWinStart {
    CStartRequest request;
    bool bExit = false;
    int nExitStatus = 0;
    std::wstring strMessage;
};

// Reads a start's command line (the program first) with the engine's rules;
// the file is made a full path against the working folder of the start.
CWinStart ReadCommandLine(const CCommandLine& command);

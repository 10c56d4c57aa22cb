#pragma once

#include <string>
#include <vector>

// How the program was asked to start, read from its arguments.
struct CStartArguments {
    enum class EAction {
        Start,         // start with the options below
        Help,          // show the help and end
        Version,       // show the version and end
        UnknownOption, // m_unknown holds the unknown options as typed
        OptionValue,   // m_strOption was given a value it does not take
        TooManyFiles,  // m_nFiles files were given
    };
    EAction m_action = EAction::Start;
    // Arm the next alarm at once.
    bool m_bRun = false;
    // Start hidden in the notification area.
    bool m_bMinimized = false;
    // The schedule file as given (not made absolute); empty for none.
    std::string m_strFile;
    // For UnknownOption: each unknown option's first form as typed, up to
    // an '=' of its own, once for every time an unknown option was given.
    std::vector<std::string> m_unknown;
    // For OptionValue: the first option given a value, as typed up to '='.
    std::string m_strOption;
    // For TooManyFiles: how many.
    int m_nFiles = 0;
};

// Reads "dozemark [--run] [--minimized] [FILE.dzm]", "--help" ("-h") or
// "--version" ("-v") from the arguments after the program's name, UTF-8 or
// any bytes. An option may be written with one dash or two; "-x.dzm" is one
// unknown option; "-" alone is a file, and every argument after "--" is one.
// An unknown option wins over an option given a value; either wins over
// help, which wins over version, which wins over more than one file.
CStartArguments ParseStartArguments(const std::vector<std::string>& args);

/*
 * Sorts the program's arguments into files and options, then settles on one action. The first pass
 * splits them at "--", the second checks each option and gathers flags, and the last step picks
 * the action by precedence. The flags and the file count are filled in whatever the action is, but
 * the file name only when nothing else claims the start.
 */
#include "alarm/StartArguments.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kHelp[] = {"h", "help"};
constexpr std::string_view kVersion[] = {"v", "version"};
constexpr std::string_view kRun[] = {"run"};
constexpr std::string_view kMinimized[] = {"minimized"};

bool IsAmong(std::string_view strName, const auto& names)
{
    return std::find(std::begin(names), std::end(names), strName) != std::end(names);
}

bool IsKnown(std::string_view strName)
{
    return IsAmong(strName, kHelp) || IsAmong(strName, kVersion) || IsAmong(strName, kRun)
           || IsAmong(strName, kMinimized);
}

bool IsOption(std::string_view strArg)
{
    // A lone "-" counts as a file. "--" passes as an option here, so the parser has to catch it by
    // itself.
    return strArg.size() > 1 && strArg.front() == '-';
}

// The option argument as typed up to its first '='.
std::string_view Typed(std::string_view strArg)
{
    return strArg.substr(0, strArg.find('='));
}

// The name of an option argument: "--run=x" gives "run".
std::string_view OptionName(std::string_view strArg)
{
    const std::string_view strTyped = Typed(strArg);
    // One dash or two give the same name, but "---run" gives "-run", which is unknown.
    return strTyped.substr(strTyped.starts_with("--") ? 2 : 1);
}

} // namespace

CStartArguments ParseStartArguments(const std::vector<std::string>& args)
{
    CStartArguments start;
    std::vector<std::string_view> files;
    std::vector<std::string_view> options; // those before "--"
    bool bOptionsEnded = false;
    // The views kept below point into args, so the loop must take each string by reference: a copy
    // would leave them dangling.
    for (const std::string& strArg : args) {
        if (bOptionsEnded || !IsOption(strArg))
            files.push_back(strArg);
        else if (strArg == "--")
            bOptionsEnded = true;
        else
            options.push_back(strArg);
    }

    bool bHelp = false;
    bool bVersion = false;
    for (const std::string_view strArg : options) {
        const std::string_view strName = OptionName(strArg);
        if (!IsKnown(strName)) {
            // Named as first typed, as often as it is given.
            const auto first = std::find_if(options.begin(), options.end(),
                                            [&](std::string_view strOther) { return OptionName(strOther) == strName; });
            // For "-foo --foo=1" this adds "-foo" twice.
            start.m_unknown.emplace_back(Typed(*first));
        } else if (strArg.find('=') != std::string_view::npos) {
            // No known option takes a value. Only the first one given a value is kept, and
            // "--run=1" does not set the run flag.
            if (start.m_strOption.empty())
                start.m_strOption = Typed(strArg);
        } else {
            bHelp = bHelp || IsAmong(strName, kHelp);
            bVersion = bVersion || IsAmong(strName, kVersion);
            start.m_bRun = start.m_bRun || IsAmong(strName, kRun);
            start.m_bMinimized = start.m_bMinimized || IsAmong(strName, kMinimized);
        }
    }
    start.m_nFiles = static_cast<int>(files.size());
    // Mistakes in options come before help: "--help --foo" reports the unknown option. Help and
    // version in turn come before a surplus of files.
    if (!start.m_unknown.empty())
        start.m_action = CStartArguments::EAction::UnknownOption;
    else if (!start.m_strOption.empty())
        start.m_action = CStartArguments::EAction::OptionValue;
    else if (bHelp)
        start.m_action = CStartArguments::EAction::Help;
    else if (bVersion)
        start.m_action = CStartArguments::EAction::Version;
    else if (files.size() > 1)
        start.m_action = CStartArguments::EAction::TooManyFiles;
    else if (!files.empty())
        start.m_strFile = files.front();
    return start;
}

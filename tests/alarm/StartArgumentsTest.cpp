/*
 * Checks how a list of command-line arguments becomes the one action a start takes. Each test runs
 * a table of rows through ParseStartArguments and compares the action first, then just the members
 * that have a meaning for that action. The first table covers plain starts, help, version and a
 * surplus of files; the second covers options that are refused.
 */
#include "alarm/StartArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EAction = CStartArguments::EAction;

TEST(StartArgumentsTest, ArgumentsGiveTheStartOrWhyNot)
{
    // The rows also fix which action wins. Help wins over an earlier --version, and both win over
    // a surplus of files: -v with a.dzm and b.dzm gives Version, not TooManyFiles.
    const struct {
        std::vector<std::string> args;
        EAction action;
        bool bRun = false;
        bool bMinimized = false;
        std::string strFile = {};
    } kCases[] = {
        {{}, EAction::Start},
        {{"--run"}, EAction::Start, true},
        {{"--minimized"}, EAction::Start, false, true},
        {{"--run", "--minimized", "week.dzm"}, EAction::Start, true, true, "week.dzm"},
        {{"week.dzm", "--minimized", "--run"}, EAction::Start, true, true, "week.dzm"},
        {{"-run", "-minimized"}, EAction::Start, true, true},
        {{"--run", "--run"}, EAction::Start, true},
        // After "--" a name that looks like an option is a file; "-" alone is one.
        {{"--", "--run"}, EAction::Start, false, false, "--run"},
        {{"--run", "-"}, EAction::Start, true, false, "-"},
        {{"r\xc3\xa9veil \xff.dzm"}, EAction::Start, false, false, "r\xc3\xa9veil \xff.dzm"},
        {{"--help"}, EAction::Help},
        {{"-h"}, EAction::Help},
        {{"-help"}, EAction::Help},
        {{"--run", "--help", "a.dzm", "b.dzm"}, EAction::Help},
        {{"--version", "--help"}, EAction::Help},
        {{"--version"}, EAction::Version},
        {{"-v", "a.dzm", "b.dzm"}, EAction::Version},
        {{"a.dzm", "b.dzm", "c.dzm"}, EAction::TooManyFiles},
        {{"a.dzm", "--", "b.dzm"}, EAction::TooManyFiles},
    };
    for (const auto& c : kCases) {
        std::string strArgs;
        for (const std::string& strArg : c.args)
            strArgs += strArg + ' ';
        SCOPED_TRACE(strArgs);
        const CStartArguments start = ParseStartArguments(c.args);
        EXPECT_EQ(start.m_action, c.action);
        // For the other actions the flags and the file are not compared, so the row with --run
        // before --help says nothing about m_bRun.
        if (c.action == EAction::Start) {
            EXPECT_EQ(start.m_bRun, c.bRun);
            EXPECT_EQ(start.m_bMinimized, c.bMinimized);
            EXPECT_EQ(start.m_strFile, c.strFile);
        }
    }
    // The count runs on past the second file instead of stopping at the first one too many.
    EXPECT_EQ(ParseStartArguments({"a.dzm", "b.dzm", "c.dzm"}).m_nFiles, 3);
}

TEST(StartArgumentsTest, ErrorsNameTheOptionsAsTyped)
{
    // A refused value is reported for the first option that has one: -minimized=no before --run=1
    // gives "-minimized", with its single dash, and wins over the --help behind it. An unknown
    // option is named without its value, so --bogus=1 gives "--bogus".
    const struct {
        std::vector<std::string> args;
        EAction action;
        std::vector<std::string> unknown = {};
        std::string strOption = {};
    } kCases[] = {
        {{"--bogus"}, EAction::UnknownOption, {"--bogus"}},
        // A file name typed as an option is one unknown option, not letters.
        {{"-x.dzm"}, EAction::UnknownOption, {"-x.dzm"}},
        {{"-hv"}, EAction::UnknownOption, {"-hv"}},
        {{"-x", "--bogus=1", "--", "-y"}, EAction::UnknownOption, {"-x", "--bogus"}},
        // Each time given, named as first typed.
        {{"-x", "--x"}, EAction::UnknownOption, {"-x", "-x"}},
        // An unknown option wins over a value and over help.
        {{"--run=1", "--help", "-x"}, EAction::UnknownOption, {"-x"}},
        {{"--run=yes"}, EAction::OptionValue, {}, "--run"},
        {{"-minimized=no", "--run=1", "--help"}, EAction::OptionValue, {}, "-minimized"},
        {{"--help=1"}, EAction::OptionValue, {}, "--help"},
    };
    for (const auto& c : kCases) {
        // front() needs a non-empty list, so a row in this table must have at least one argument.
        SCOPED_TRACE(c.args.front());
        const CStartArguments start = ParseStartArguments(c.args);
        EXPECT_EQ(start.m_action, c.action);
        if (c.action == EAction::UnknownOption)
            EXPECT_EQ(start.m_unknown, c.unknown);
        else
            EXPECT_EQ(start.m_strOption, c.strOption);
    }
}

} // namespace

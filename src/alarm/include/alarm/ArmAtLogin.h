#pragma once

#include "alarm/Autostart.h"

#include <optional>
#include <string>

// Arm at login, as every face offers it in its tray menu.

// What the menu item shows.
struct CArmAtLoginItem {
    bool bEnabled = false;
    bool bChecked = false;
};

// The item can be chosen once the week has a schedule file to name
// (bHasScheduleFile: saved or loaded), and always while an entry exists, so
// that it can be removed; it is checked while an entry exists, whoever
// wrote it.
CArmAtLoginItem ArmAtLoginItem(CAutostart& autostart, bool bHasScheduleFile);

// Why choosing the item changed nothing, for the face to word.
struct CArmAtLoginFault {
    enum class ECause {
        NotText,    // strName, the schedule file, is not UTF-8 text: the entry could not name it
        NotWritten, // the entry at strName could not be written
        NotRemoved, // the entry at strName could not be removed
    };
    ECause cause = ECause::NotWritten;
    // UTF-8 text to show, each byte that is not UTF-8 as U+FFFD.
    std::string strName;
};

// Writes the entry for strScheduleFile (its bytes) when bArm, else removes
// the entry: nothing when done, else why not. A file name that is not UTF-8
// text is refused before anything is written, leaving any entry as it was.
std::optional<CArmAtLoginFault> ChooseArmAtLogin(CAutostart& autostart, bool bArm, const std::string& strScheduleFile);

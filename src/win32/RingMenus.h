#pragma once

#include "alarm/RingChoices.h"

#include <windows.h>

#include <cstddef>
#include <optional>

// A pop-up of lengths in the ringing's menus: "Ring for" or "Snooze for".
// Its lengths are commands nFirst, nFirst + 0x10, ..., in the list's order,
// as the system menu's commands keep their low four bits clear.
struct SLengthMenu {
    const CMinutesChoice* pChoice;
    UINT nFirst;
    UINT nTitleID;
    int CRingChoices::*pnChosen; // where the choices hold its length
};

// The length a command of a lengths' pop-up chooses.
struct SLengthCommand {
    const SLengthMenu* pMenu;
    int nMinutes;
};

// The command of the length at nPlace in the pop-up.
UINT LengthCommand(const SLengthMenu& menu, std::size_t nPlace);
// What the command chooses; nothing for a command of no lengths' pop-up.
std::optional<SLengthCommand> LengthOfCommand(UINT nID);

// "Ring for" and "Snooze for", the lengths chosen checked, and Gentle start,
// inserted into the menu from the position nPos on.
void InsertRingMenus(HMENU hMenu, UINT nPos, const CRingChoices& choices);
// The checks of those items, found in the menu's pop-ups, follow the choices.
void CheckRingMenus(HMENU hMenu, const CRingChoices& choices);

/*
 * Builds and updates the menu items for the ring and snooze lengths, and turns a chosen command
 * back into its length. One table, kLengthMenus, drives all three, and LengthCommand alone
 * computes the command IDs, so items made by InsertRingMenus are found again by CheckRingMenus and
 * LengthOfCommand.
 */
#include "RingMenus.h"

#include "WinResource.h"
#include "WinText.h"

#include <span>
#include <string>

namespace {

// The order here is the order in the menu. The ID ranges must not overlap, as LengthOfCommand
// takes the first match.
const SLengthMenu kLengthMenus[] = {
    {&kRingMinutes, IDM_RING_FOR, IDS_RING_FOR, &CRingChoices::nRingMinutes},
    {&kSnoozeMinutes, IDM_SNOOZE_FOR, IDS_SNOOZE_FOR, &CRingChoices::nSnoozeMinutes},
};

// "5 minutes", or "Until stopped" for a ring of 0 minutes.
std::wstring LengthText(int nMinutes)
{
    if (nMinutes == 0)
        return LoadText(IDS_UNTIL_STOPPED);
    return LoadCountText(nMinutes == 1 ? IDS_ONE_MINUTE : IDS_MINUTES, nMinutes);
}

// The pop-up's lengths as radio items, the one chosen checked.
HMENU LengthsPopup(const SLengthMenu& menu, int nChosen)
{
    HMENU hPopup = CreatePopupMenu();
    const std::span<const int> minutes = menu.pChoice->minutes;
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        std::wstring strText = LengthText(minutes[i]);
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        // MFT_RADIOCHECK only changes the mark to a bullet; keeping one item checked is left to
        // the code.
        item.fType = MFT_STRING | MFT_RADIOCHECK;
        item.fState = minutes[i] == nChosen ? MFS_CHECKED : MFS_UNCHECKED;
        item.wID = LengthCommand(menu, i);
        item.dwTypeData = strText.data();
        InsertMenuItemW(hPopup, static_cast<UINT>(i), TRUE, &item);
    }
    return hPopup;
}

} // namespace

UINT LengthCommand(const SLengthMenu& menu, std::size_t nPlace)
{
    return menu.nFirst + 0x10 * static_cast<UINT>(nPlace);
}

std::optional<SLengthCommand> LengthOfCommand(UINT nID)
{
    // Searched rather than computed, so an ID between two steps or past a list's end matches
    // nothing.
    for (const SLengthMenu& menu : kLengthMenus)
        for (std::size_t i = 0; i < menu.pChoice->minutes.size(); ++i)
            if (nID == LengthCommand(menu, i))
                return SLengthCommand{&menu, menu.pChoice->minutes[i]};
    return std::nullopt;
}

void InsertRingMenus(HMENU hMenu, UINT nPos, const CRingChoices& choices)
{
    // Each pop-up belongs to hMenu once inserted and is destroyed with it. With nPos 4 the pop-ups
    // take 4 and 5, and Gentle start 6.
    for (const SLengthMenu& menu : kLengthMenus)
        InsertMenuW(hMenu, nPos++, MF_BYPOSITION | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(LengthsPopup(menu, choices.*menu.pnChosen)),
                    LoadText(menu.nTitleID).c_str());
    InsertMenuW(hMenu, nPos, MF_BYPOSITION | MF_STRING | (choices.bGentleStart ? MF_CHECKED : MF_UNCHECKED),
                IDM_GENTLE_START, LoadText(IDS_GENTLE_START).c_str());
}

void CheckRingMenus(HMENU hMenu, const CRingChoices& choices)
{
    for (const SLengthMenu& menu : kLengthMenus) {
        for (std::size_t i = 0; i < menu.pChoice->minutes.size(); ++i) {
            // Each item is set, not just the chosen one, so the earlier choice loses its mark. A
            // length outside the list leaves none checked.
            const bool bChosen = menu.pChoice->minutes[i] == choices.*menu.pnChosen;
            CheckMenuItem(hMenu, LengthCommand(menu, i), MF_BYCOMMAND | (bChosen ? MF_CHECKED : MF_UNCHECKED));
        }
    }
    CheckMenuItem(hMenu, IDM_GENTLE_START, MF_BYCOMMAND | (choices.bGentleStart ? MF_CHECKED : MF_UNCHECKED));
}

// The ringing's pop-ups in the Windows menus: their commands, which item
// each checks, and what each command chooses.
#include "RingMenus.h"
#include "WinResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The commands of the menu's items, the checked ones marked with a star.
std::vector<std::string> Items(HMENU hMenu)
{
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        const UINT nID = GetMenuItemID(hMenu, i);
        const bool bChecked = (GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        items.push_back((nID == static_cast<UINT>(-1) ? std::string("pop-up") : std::to_string(nID))
                        + (bChecked ? "*" : ""));
    }
    return items;
}

// Inserted between two items, the pop-ups check the lengths chosen; their
// checks follow the choices later, found in the pop-ups by command.
TEST(RingMenusTest, ThePopupsCheckTheLengthsChosen)
{
    HMENU hMenu = CreatePopupMenu();
    AppendMenuW(hMenu, MF_STRING, ID_KEEP_ARMED, L"&Keep armed");
    AppendMenuW(hMenu, MF_STRING, ID_TRAY_EXIT, L"&Exit");
    InsertRingMenus(hMenu, 1, {0, 5, true});
    EXPECT_EQ(Items(hMenu),
              (std::vector<std::string>{std::to_string(ID_KEEP_ARMED), "pop-up", "pop-up",
                                        std::to_string(IDM_GENTLE_START) + "*", std::to_string(ID_TRAY_EXIT)}));
    HMENU hRing = GetSubMenu(hMenu, 1);
    HMENU hSnooze = GetSubMenu(hMenu, 2);
    // 1, 5, 10, 15, 30 minutes and until stopped; 5, 9, 10, 15, 20, 30 minutes.
    EXPECT_EQ(Items(hRing), (std::vector<std::string>{"256", "272", "288", "304", "320", "336*"}));
    EXPECT_EQ(Items(hSnooze), (std::vector<std::string>{"512*", "528", "544", "560", "576", "592"}));

    CheckRingMenus(hMenu, {10, 30, false});
    EXPECT_EQ(Items(hRing), (std::vector<std::string>{"256", "272", "288*", "304", "320", "336"}));
    EXPECT_EQ(Items(hSnooze), (std::vector<std::string>{"512", "528", "544", "560", "576", "592*"}));
    EXPECT_EQ(Items(hMenu)[3], std::to_string(IDM_GENTLE_START));
    DestroyMenu(hMenu);
}

// Each length's command chooses its length, in the right list; the system
// menu's commands keep their low four bits clear; no other command chooses.
TEST(RingMenusTest, EachCommandChoosesItsLength)
{
    HMENU hMenu = CreatePopupMenu();
    InsertRingMenus(hMenu, 0, {});
    for (int nPopup : {0, 1}) {
        HMENU hPopup = GetSubMenu(hMenu, nPopup);
        const CMinutesChoice& choice = nPopup == 0 ? kRingMinutes : kSnoozeMinutes;
        ASSERT_EQ(GetMenuItemCount(hPopup), static_cast<int>(choice.minutes.size()));
        for (int i = 0; i < GetMenuItemCount(hPopup); ++i) {
            const UINT nID = GetMenuItemID(hPopup, i);
            EXPECT_EQ(nID & 0xF, 0u) << nID;
            const std::optional<SLengthCommand> length = LengthOfCommand(nID);
            ASSERT_TRUE(length.has_value()) << nID;
            EXPECT_EQ(length->pMenu->pChoice, &choice) << nID;
            EXPECT_EQ(length->nMinutes, choice.minutes[static_cast<std::size_t>(i)]) << nID;
        }
    }
    DestroyMenu(hMenu);
    for (UINT nID : {0u, UINT{IDM_GENTLE_START}, UINT{IDM_24_HOUR}, UINT{IDM_RING_FOR} + 1, UINT{IDM_RING_FOR} + 0x60,
                     UINT{IDM_SNOOZE_FOR} + 0x60, UINT{ID_TRAY_SNOOZE}})
        EXPECT_FALSE(LengthOfCommand(nID).has_value()) << nID;
}

} // namespace

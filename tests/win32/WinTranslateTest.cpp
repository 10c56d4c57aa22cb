// The German of the program's texts, as the table generated from the German
// catalogue gives it, and the dialogs and menus put into the user's
// language. The GermanUi tests run in a second pass under a German Wine.
#include "WinTranslate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WinTranslateTest, GermanComesFromTheCatalogue)
{
    const struct {
        const wchar_t* pszEnglish;
        const wchar_t* pszGerman;
    } kCases[] = {
        {L"&Run", L"Sta&rt"},
        {L"Update\nTime", L"Auf jetzt\nstellen"},
        {L"Dozemark — ringing", L"Dozemark — klingelt"},
        {L"Play a CD", L"CD abspielen"}, // a tip of the shared table
        {L"The window could not be created.", L"Das Fenster konnte nicht erstellt werden."}, // only this program's
        {L"that's me!", L"das bin ich!"}, // an About text both faces share
        // The ringing's menus and Snooze, whose minutes fill in later.
        {L"Ring &for", L"&Klingeln für"},
        {L"Snoo&ze for", L"Schlummern &für"},
        {L"&Gentle start", L"Sanfter Be&ginn"},
        {L"Until stopped", L"Bis zum Ausschalten"},
        {L"&Snooze %1 minutes", L"%1 Minuten &schlummern"},
        // Lines the catalogue has one by one; the address stays.
        {L"Dozemark Ver 1.02\ndozemark@example.org\nAll rights reserved.",
         L"Dozemark Version 1.02\ndozemark@example.org\nAlle Rechte vorbehalten."},
        // Unknown texts stay English, whole or by the line.
        {L"No such text", L"No such text"},
        {L"&Run\nNo such line", L"Sta&rt\nNo such line"},
        {L"", L""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(GermanText(c.pszEnglish), c.pszGerman);
}

TEST(WinTranslateTest, CountsTakeTheirPluralForm)
{
    EXPECT_EQ(GermanText(L"%n day", 1), L"%n Tag");
    EXPECT_EQ(GermanText(L"%n days", 0), L"%n Tage");
    EXPECT_EQ(GermanText(L"%n days", 6), L"%n Tage");
    EXPECT_EQ(GermanText(L"%n minute", 1), L"%n Minute");
    EXPECT_EQ(GermanText(L"%n minutes", 5), L"%n Minuten");
    EXPECT_EQ(GermanText(L"&Run", 6), L"Sta&rt"); // a text that does not count has one form
}

// The lookup halves the table: every entry is found only when the table is
// sorted as wcscmp orders it, "—" and umlauts among them.
TEST(WinTranslateTest, EveryEntryIsFound)
{
    ASSERT_GT(kGermanTextCount, 100U);
    for (std::size_t i = 0; i < kGermanTextCount; ++i)
        EXPECT_EQ(GermanText(kGermanTexts[i].pszEnglish), kGermanTexts[i].pszGerman) << i;
}

// A dialog window, message-only: the tests run without a display, where
// Wine makes no child windows (the end-to-end tests see the controls).
class CDialogWindow {
public:
    CDialogWindow()
        : m_hWnd(CreateWindowExW(0, WC_DIALOG, L"About Dozemark", 0, 0, 0, 300, 200, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr))
    {
    }
    ~CDialogWindow() { DestroyWindow(m_hWnd); }
    CDialogWindow(const CDialogWindow&) = delete;
    CDialogWindow& operator=(const CDialogWindow&) = delete;

    std::wstring Caption() const
    {
        wchar_t szText[256] = L"";
        GetWindowTextW(m_hWnd, szText, 256);
        return szText;
    }

    const HWND m_hWnd;
};

// A menu with a pop-up, a separator and an item the catalogue lacks.
HMENU TestMenu()
{
    HMENU hMenu = CreatePopupMenu();
    HMENU hSub = CreatePopupMenu();
    AppendMenuW(hSub, MF_STRING, 1, L"&Keep armed");
    AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"&Restore");
    AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(hMenu, MF_STRING, 2, L"&Exit");
    AppendMenuW(hMenu, MF_STRING, 3, L"No such item");
    return hMenu;
}

std::wstring MenuText(HMENU hMenu, UINT nPos)
{
    wchar_t szText[256] = L"";
    GetMenuStringW(hMenu, nPos, szText, 256, MF_BYPOSITION);
    return szText;
}

// What the user reads of the dialog and the menu once they are translated:
// the caption, Run, a count, the pop-up, its item, Exit and the unknown item.
std::vector<std::wstring> TranslatedTexts()
{
    const CDialogWindow dialog;
    EXPECT_NE(dialog.m_hWnd, nullptr);
    TranslateDialog(dialog.m_hWnd);
    HMENU hMenu = TestMenu();
    TranslateMenu(hMenu);
    std::vector<std::wstring> texts{dialog.Caption(),
                                    UiText(L"&Run"),
                                    UiText(L"%n days", 2),
                                    MenuText(hMenu, 0),
                                    MenuText(GetSubMenu(hMenu, 0), 0),
                                    MenuText(hMenu, 2),
                                    MenuText(hMenu, 3)};
    EXPECT_EQ(GetMenuItemCount(hMenu), 4);
    DestroyMenu(hMenu);
    return texts;
}

TEST(WinTranslateTest, EnglishUiKeepsTheTemplatesTexts)
{
    ASSERT_FALSE(IsGermanUi()) << "this pass runs under an English Wine";
    EXPECT_EQ(TranslatedTexts(), (std::vector<std::wstring>{L"About Dozemark", L"&Run", L"%n days", L"&Restore",
                                                            L"&Keep armed", L"&Exit", L"No such item"}));
}

TEST(GermanUiTest, DialogAndMenuReadGerman)
{
    ASSERT_TRUE(IsGermanUi()) << "this pass runs under a German Wine";
    EXPECT_EQ(TranslatedTexts(),
              (std::vector<std::wstring>{L"Über Dozemark", L"Sta&rt", L"%n Tage", L"&Wiederherstellen",
                                         L"Scharf &bleiben", L"B&eenden", L"No such item"}));
}

} // namespace

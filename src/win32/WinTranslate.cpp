/*
 * Looks up German for the program's English texts and puts it into live dialogs and menus. Lookups
 * are by the exact English text in a sorted table, and whatever has no entry passes through
 * unchanged. UiText, TranslateDialog and TranslateMenu first ask IsGermanUi and leave everything
 * in English otherwise, while GermanText translates regardless of the user's language.
 */
#include "WinTranslate.h"

#include <algorithm>
#include <cwchar>

namespace {

const SGermanText* FindGerman(const std::wstring& strEnglish)
{
    const SGermanText* pEnd = kGermanTexts + kGermanTextCount;
    // The binary search relies on the table being sorted in wcscmp order. It yields the first
    // entry not less than the text, which may be a different one or the end, hence the check for
    // equality.
    const SGermanText* pFound = std::lower_bound(kGermanTexts, pEnd, strEnglish.c_str(),
                                                 [](const SGermanText& entry, const wchar_t* pszText) {
                                                     return std::wcscmp(entry.pszEnglish, pszText) < 0;
                                                 });
    return pFound != pEnd && strEnglish == pFound->pszEnglish ? pFound : nullptr;
}

std::wstring WindowText(HWND hWnd)
{
    // The extra character holds the terminating null; the resize then cuts the string to what was
    // really copied.
    std::wstring strText(static_cast<std::size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    strText.resize(static_cast<std::size_t>(GetWindowTextW(hWnd, strText.data(), static_cast<int>(strText.size()))));
    return strText;
}

void Translate(HWND hWnd)
{
    const std::wstring strText = WindowText(hWnd);
    const std::wstring strGerman = GermanText(strText);
    if (strGerman != strText)
        SetWindowTextW(hWnd, strGerman.c_str());
}

} // namespace

bool IsGermanUi()
{
    // Asked once, so the language cannot change while the program runs.
    static const bool bGerman = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN;
    return bGerman;
}

std::wstring GermanText(const std::wstring& strEnglish, int nCount)
{
    // A count of 0 takes the plural as 2 does; an entry without a plural form serves every count.
    if (const SGermanText* pEntry = FindGerman(strEnglish))
        return nCount != 1 && pEntry->pszGermanPlural ? pEntry->pszGermanPlural : pEntry->pszGerman;
    if (strEnglish.find(L'\n') == std::wstring::npos)
        return strEnglish;
    std::wstring strGerman;
    for (std::size_t nStart = 0;;) {
        const std::size_t nEnd = strEnglish.find(L'\n', nStart);
        // On the last line nEnd is npos and substr stops at the end of the text. For "A\nB" the
        // passes take "A" from 0, then "B" from 2.
        const std::wstring strLine = strEnglish.substr(nStart, nEnd - nStart);
        const SGermanText* pEntry = FindGerman(strLine);
        // Single lines always take the singular form, whatever nCount is.
        strGerman += pEntry ? pEntry->pszGerman : strLine;
        if (nEnd == std::wstring::npos)
            return strGerman;
        strGerman += L'\n';
        nStart = nEnd + 1;
    }
}

std::wstring UiText(const std::wstring& strEnglish, int nCount)
{
    return IsGermanUi() ? GermanText(strEnglish, nCount) : strEnglish;
}

void TranslateDialog(HWND hDlg)
{
    if (!IsGermanUi())
        return;
    Translate(hDlg);
    // Fields hold what the user typed: only buttons and labels are translated.
    for (HWND hChild = GetWindow(hDlg, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        wchar_t szClass[16];
        if (GetClassNameW(hChild, szClass, 16) != 0
            && (lstrcmpiW(szClass, L"Button") == 0 || lstrcmpiW(szClass, L"Static") == 0))
            Translate(hChild);
    }
}

void TranslateMenu(HMENU hMenu)
{
    if (!IsGermanUi())
        return;
    const int nCount = GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        wchar_t szText[256];
        // Filled afresh for each item, since GetMenuItemInfoW overwrites cch with the length it
        // found.
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STRING | MIIM_SUBMENU;
        item.dwTypeData = szText;
        item.cch = 256;
        if (!GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &item))
            continue;
        // Done before the text check, so that a pop-up whose own item has no text is still
        // translated.
        if (item.hSubMenu)
            TranslateMenu(item.hSubMenu);
        if (!item.dwTypeData || item.cch == 0)
            continue;
        std::wstring strGerman = GermanText(szText);
        // Narrowed to the text, so that writing back leaves the item's pop-up alone.
        item.fMask = MIIM_STRING;
        item.dwTypeData = strGerman.data();
        SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &item);
    }
}

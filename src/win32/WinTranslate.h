#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// One text of the program and its German, from the German catalogue; the
// plural form for counts other than one where the text counts (%n).
struct SGermanText {
    const wchar_t* pszEnglish;
    const wchar_t* pszGerman;
    const wchar_t* pszGermanPlural;
};

// The generated table (german_texts.py), sorted by the English.
extern const SGermanText kGermanTexts[];
extern const std::size_t kGermanTextCount;

// Whether the user reads Windows in German: the program then shows German.
bool IsGermanUi();

// The German of one of the program's English texts, for a count of nCount
// where it counts; a text of several lines that the table has no entry for
// goes line by line. A text without German stays English.
std::wstring GermanText(const std::wstring& strEnglish, int nCount = 1);

// The text in the user's language.
std::wstring UiText(const std::wstring& strEnglish, int nCount = 1);

// Puts the dialog's caption and the texts of its buttons and labels into the
// user's language (called as the dialog starts).
void TranslateDialog(HWND hDlg);

// Puts the menu's items into the user's language, its pop-ups' too.
void TranslateMenu(HMENU hMenu);

/*
 * Shows the system's open and save dialogs and returns the chosen path in UTF-8. Open and Save
 * both go through Choose, which converts the texts to UTF-16, lets the dialog work on a local
 * buffer and converts the result back.
 */
#include "platform/WinFileDialog.h"

#include "platform/WideText.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace {

constexpr DWORD kMaxPath = MAX_PATH * 4;

} // namespace

std::wstring CWinFileDialog::FilterText(const std::string& strFilter)
{
    std::wstring strText = Utf8ToWide(strFilter);
    // The dialog reads null-terminated strings up to an empty one: "Text|*.txt|" becomes two such
    // strings, and the null that c_str() adds closes the list.
    std::replace(strText.begin(), strText.end(), L'|', L'\0');
    return strText;
}

std::optional<std::string> CWinFileDialog::Open(const std::string& strFilter)
{
    return Choose(strFilter, {}, {}, false);
}

std::optional<std::string> CWinFileDialog::Save(const std::string& strFilter, const std::string& strFileName,
                                                const std::string& strDefaultExt)
{
    return Choose(strFilter, strFileName, strDefaultExt, true);
}

std::optional<std::string> CWinFileDialog::Choose(const std::string& strFilter, const std::string& strFileName,
                                                  const std::string& strDefaultExt, bool bSave) const
{
    const std::wstring strFilterText = FilterText(strFilter);
    const std::wstring strDefaultExtText = Utf8ToWide(strDefaultExt);
    std::vector<wchar_t> path(kMaxPath, L'\0');
    const std::wstring strName = Utf8ToWide(strFileName);
    // A longer name is cut to 1039 units, so the buffer's last one stays null.
    std::copy_n(strName.begin(), std::min<std::size_t>(strName.size(), kMaxPath - 1), path.begin());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_owner ? m_owner() : nullptr;
    ofn.lpstrFilter = strFilterText.empty() ? nullptr : strFilterText.c_str();
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = kMaxPath;
    ofn.lpstrDefExt = strDefaultExtText.empty() ? nullptr : strDefaultExtText.c_str();
    ofn.Flags = (bSave ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST) | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
                | OFN_NOCHANGEDIR | OFN_EXPLORER;
    // Cancelling and a failed dialog both come back as nullopt.
    if (!(bSave ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn)))
        return std::nullopt;
    return WideToUtf8(path.data());
}

#pragma once

#include "alarm/FileDialog.h"

#include <windows.h>

#include <functional>

// File choosers shown with GetOpenFileNameW and GetSaveFileNameW, owned by
// the program's window. They leave the working folder as it was; paths come
// back in UTF-8.
class CWinFileDialog : public CFileDialog {
public:
    // The window that owns the choosers, asked at each one (null for none).
    void SetOwner(std::function<HWND()> owner) { m_owner = std::move(owner); }

    std::optional<std::string> Open(const std::string& strFilter) override;
    std::optional<std::string> Save(const std::string& strFilter, const std::string& strFileName,
                                    const std::string& strDefaultExt) override;

    // The filter as the choosers take it: its bars as zeros, so that
    // "Name (*.a)|*.a||" ends in two of them.
    static std::wstring FilterText(const std::string& strFilter);

private:
    std::optional<std::string> Choose(const std::string& strFilter, const std::string& strFileName,
                                      const std::string& strDefaultExt, bool bSave) const;

    std::function<HWND()> m_owner;
};

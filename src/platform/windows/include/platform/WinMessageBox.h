#pragma once

#include "alarm/MessageBox.h"

#include <windows.h>

#include <functional>

// Message boxes shown with MessageBoxW, captioned "Dozemark" and owned by
// the program's window, so that they are modal to it.
class CWinMessageBox : public CMessageBox {
public:
    // The window that owns the boxes, asked at each box (null for none).
    void SetOwner(std::function<HWND()> owner) { m_owner = std::move(owner); }

    void Show(const std::string& strText, Icon icon) override;
    bool Ask(const std::string& strQuestion) override;
    SaveAnswer AskSave(const std::string& strQuestion) override;

private:
    int Box(const std::string& strText, UINT uType) const;

    std::function<HWND()> m_owner;
};

/*
 * Shows message boxes and maps the button pressed to the caller's answer.
 */
#include "platform/WinMessageBox.h"

#include "platform/WideText.h"

int CWinMessageBox::Box(const std::string& strText, UINT uType) const
{
    return MessageBoxW(m_owner ? m_owner() : nullptr, Utf8ToWide(strText).c_str(), L"Dozemark", uType);
}

void CWinMessageBox::Show(const std::string& strText, Icon icon)
{
    Box(strText, MB_OK | (icon == Icon::Stop ? MB_ICONSTOP : MB_ICONEXCLAMATION));
}

bool CWinMessageBox::Ask(const std::string& strQuestion)
{
    // No is the default button, so a stray Enter does not agree; a box that fails to show counts
    // as no too.
    return Box(strQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

CMessageBox::SaveAnswer CWinMessageBox::AskSave(const std::string& strQuestion)
{
    switch (Box(strQuestion, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return SaveAnswer::Save;
    case IDNO: return SaveAnswer::Discard;
    // Cancel, Esc and a box that failed to show (0) end here, so Discard takes an explicit No.
    default: return SaveAnswer::Cancel;
    }
}

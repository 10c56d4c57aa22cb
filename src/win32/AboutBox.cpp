/*
 * Runs a modal dialog whose picture button and remark are painted by hand. ShowAboutBox keeps a
 * CAboutBox on its stack and passes its address as the dialog's parameter; AboutProc stores that
 * pointer in DWLP_USER and reads it back for each later message. The two bitmaps are loaded on
 * WM_INITDIALOG, drawn on WM_DRAWITEM and deleted on WM_DESTROY. Clicks end in a call to the
 * opener or close the box.
 */
#include "AboutBox.h"

#include "WinResource.h"
#include "WinTranslate.h"
#include "alarm/Opener.h"
#include "platform/WideText.h"
#include "res/AboutTexts.h"

#include <algorithm>

namespace {

// Shared by the dialog's messages. It may live on the stack because DialogBoxParamW returns only
// after the dialog has ended.
struct CAboutBox {
    HINSTANCE hInstance;
    COpener& opener;
    HBITMAP hPicture = nullptr;
    HBITMAP hRemark = nullptr;
};

// LR_CREATEDIBSECTION keeps the bitmap's own pixel format; a conversion to the display's could
// lose the alpha that AlphaBlend needs. The caller owns the result, which is null on failure.
HBITMAP LoadPicture(HINSTANCE hInstance, int nID)
{
    return static_cast<HBITMAP>(LoadImageW(hInstance, MAKEINTRESOURCEW(nID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Draws the picture, whose alpha is premultiplied, centred in the rectangle;
// with cxPart, only its left part that wide.
void DrawPicture(HDC hDC, HBITMAP hBitmap, const RECT& rc, int nShift, int cxPart = 0)
{
    BITMAP bm{};
    // A bitmap that failed to load draws nothing.
    if (!hBitmap || !GetObjectW(hBitmap, sizeof bm, &bm))
        return;
    HDC hMem = CreateCompatibleDC(hDC);
    HGDIOBJ hOld = SelectObject(hMem, hBitmap);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Centred by the whole picture's width even when only a part is drawn, so that part stays
    // where it stands in the full picture. In a rectangle from 10 to 110, a picture 40 wide starts
    // at (120 - 40) / 2 = 40.
    const int x = (rc.left + rc.right - bm.bmWidth) / 2 + nShift;
    const int y = (rc.top + rc.bottom - bm.bmHeight) / 2 + nShift;
    const int cx = cxPart > 0 ? cxPart : bm.bmWidth;
    AlphaBlend(hDC, x, y, cx, bm.bmHeight, hMem, 0, 0, cx, bm.bmHeight, blend);
    // The bitmap must leave the memory DC, as it outlives the DC and is selected again at the next
    // drawing.
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
}

// The remark's static takes its picture's size, as a picture static does.
void FitRemark(HWND hDlg, HBITMAP hRemark)
{
    BITMAP bm{};
    if (!GetObjectW(hRemark, sizeof bm, &bm))
        return;
    for (HWND hChild = GetWindow(hDlg, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        // SS_OWNERDRAW is one value of the type field, not a flag of its own, so the style is
        // masked before the comparison.
        if ((GetWindowLongPtrW(hChild, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW && GetDlgCtrlID(hChild) == IDC_STATIC)
            SetWindowPos(hChild, nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
}

// The remark in German: the picture's arrow, and its words written beside
// it in the dialog's font, in italics, instead of the picture's English.
void DrawGermanRemark(const DRAWITEMSTRUCT& item, HBITMAP hRemark)
{
    DrawPicture(item.hDC, hRemark, item.rcItem, 0, kRemarkArrowWidth);
    // Only a description of the dialog's font is copied, so the italic one is a separate font that
    // this function creates and deletes.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(GetParent(item.hwndItem), WM_GETFONT, 0, 0)), sizeof font, &font);
    font.lfItalic = TRUE;
    HFONT hFont = CreateFontIndirectW(&font);
    HGDIOBJ hOld = SelectObject(item.hDC, hFont);
    const std::wstring strRemark = UiText(Utf8ToWide(kRemark));
    // Its lines stand at the bottom, where the arrow starts.
    RECT rcText = item.rcItem;
    rcText.left += kRemarkArrowWidth;
    RECT rcNeeded = rcText;
    // DT_CALCRECT draws nothing; it sets the rectangle to the height the wrapped text needs at
    // this width.
    DrawTextW(item.hDC, strRemark.c_str(), -1, &rcNeeded, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // With a bottom of 60 and text 32 high the top becomes 28. Text taller than the control starts
    // at the control's top instead of above it.
    rcText.top = std::max(rcText.top, rcText.bottom - (rcNeeded.bottom - rcNeeded.top));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(item.hDC, strRemark.c_str(), -1, &rcText, DT_WORDBREAK | DT_NOPREFIX);
    // A font still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(item.hDC, hOld);
    DeleteObject(hFont);
}

// Tells the two owner-drawn controls apart by type alone: a static is the remark, and anything
// else is painted as the picture button.
void DrawItem(const CAboutBox& box, const DRAWITEMSTRUCT& item)
{
    RECT rc = item.rcItem;
    if (item.CtlType == ODT_STATIC) {
        if (IsGermanUi())
            DrawGermanRemark(item, box.hRemark);
        else
            DrawPicture(item.hDC, box.hRemark, rc, 0);
        return;
    }
    // The picture button: a push button's frame with the picture on it,
    // which moves a pixel while pressed.
    const bool bPressed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(item.hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (bPressed ? DFCS_PUSHED : 0));
    DrawPicture(item.hDC, box.hPicture, rc, bPressed ? 1 : 0);
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&rc, -3, -3);
        DrawFocusRect(item.hDC, &rc);
    }
}

std::string ButtonText(HWND hDlg, int nID)
{
    wchar_t szText[256];
    GetDlgItemTextW(hDlg, nID, szText, 256);
    return WideToUtf8(szText);
}

void OpenReadMe(HWND hDlg, COpener& opener)
{
    // The read-me lies beside the program.
    wchar_t szPath[MAX_PATH * 4];
    const DWORD nLength = GetModuleFileNameW(nullptr, szPath, MAX_PATH * 4);
    std::wstring strPath(szPath, nLength);
    // Cuts after the last separator and keeps it: "C:\Apps\x.exe" gives "C:\Apps\Readme.txt".
    strPath = strPath.substr(0, strPath.find_last_of(L"\\/") + 1) + L"Readme.txt";
    const DWORD dwAttributes = GetFileAttributesW(strPath.c_str());
    // A directory of that name counts as no read-me, and the user gets the message and the web
    // page instead.
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        opener.Open(WideToUtf8(strPath));
        return;
    }
    MessageBoxW(hDlg, UiText(Utf8ToWide(kReadMeMissing)).c_str(), L"Dozemark", MB_OK | MB_ICONEXCLAMATION);
    opener.Open(kReadMePage);
}

INT_PTR CALLBACK AboutProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that come before WM_INITDIALOG, such as WM_SETFONT; those fall through to
    // the default case, which does not use it.
    auto* pBox = reinterpret_cast<CAboutBox*>(GetWindowLongPtrW(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
        pBox = reinterpret_cast<CAboutBox*>(lParam);
        TranslateDialog(hDlg);
        pBox->hPicture = LoadPicture(pBox->hInstance, IDB_ABOUT_PICTURE);
        pBox->hRemark = LoadPicture(pBox->hInstance, IDB_ABOUT_STATIC);
        FitRemark(hDlg, pBox->hRemark);
        return TRUE;
    }
    case WM_DRAWITEM: DrawItem(*pBox, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_COMMAND:
        // BN_CLICKED is 0, which is also the high word when Enter or Esc arrives as IDOK or
        // IDCANCEL, so the keys pass this test too.
        if (HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != BN_DOUBLECLICKED)
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: EndDialog(hDlg, LOWORD(wParam)); break;
        case IDC_PICTURE_BUTTON: pBox->opener.Open(kHomePage); break;
        case IDC_LINK1:
        // The button's caption is itself the address, so changing the caption in the template
        // changes what is opened.
        case IDC_LINK2: pBox->opener.Open(ButtonText(hDlg, LOWORD(wParam)) + "/"); break;
        case IDC_VERSION_BUTTON: pBox->opener.Open(kAboutPage); break;
        case IDC_README: OpenReadMe(hDlg, pBox->opener); break;
        default: return FALSE;
        }
        return TRUE;
    case WM_DESTROY:
        DeleteObject(pBox->hPicture);
        DeleteObject(pBox->hRemark);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

void ShowAboutBox(HINSTANCE hInstance, HWND hOwner, COpener& opener)
{
    CAboutBox box{hInstance, opener};
    DialogBoxParamW(hInstance, MAKEINTRESOURCEW(IDD_ABOUTBOX), hOwner, AboutProc, reinterpret_cast<LPARAM>(&box));
}

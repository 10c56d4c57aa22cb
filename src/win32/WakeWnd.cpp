// The main window: its creation and start-up, the routing of its messages
// to their handlers, the keys that would end or hide it, and quitting.
#include "WakeWnd.h"

#include "RingMenus.h"
#include "alarm/TimeZone.h"

#include "WinResource.h"
#include "WinText.h"
#include "WinTranslate.h"
#include "alarm/Clock.h"
#include "alarm/MessageBox.h"
#include "platform/WideText.h"
#include "schedule/Countdown.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// True only for buttons that a letter or Enter can press. The window class "Button" also covers
// check boxes, radio buttons and group boxes, so the class alone does not decide it. A null
// window, as GetFocus can return, gets no class name and gives false.
bool IsPushButton(HWND hWnd)
{
    wchar_t szClass[16];
    if (GetClassNameW(hWnd, szClass, 16) == 0 || lstrcmpiW(szClass, L"Button") != 0)
        return false;
    // The dialog manager switches a button between these two types as the focus moves, so both
    // count as push buttons.
    const LONG_PTR nType = GetWindowLongPtrW(hWnd, GWL_STYLE) & BS_TYPEMASK;
    return nType == BS_PUSHBUTTON || nType == BS_DEFPUSHBUTTON;
}

wchar_t LowerCase(wchar_t c)
{
    // CharLowerW takes a pointer whose high word is zero as a single character and returns the
    // lowered character in the same form, so nothing is dereferenced here.
    return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(c))));
}

// The letter after the caption's '&', in lower case; 0 for none.
wchar_t Mnemonic(HWND hButton)
{
    wchar_t szCaption[64];
    const int nLength = GetWindowTextW(hButton, szCaption, 64);
    // Stopping one short of the end leaves a character to read after each '&'; a lone '&' at the
    // end of the caption marks nothing.
    for (int n = 0; n + 1 < nLength; ++n) {
        if (szCaption[n] != L'&')
            continue;
        if (szCaption[n + 1] != L'&')
            return LowerCase(szCaption[n + 1]);
        // "&&" is a literal ampersand, so both characters are passed over. In "A&&B &Run" the pair
        // is skipped and 'r' is returned; without this step the second '&' would be taken as a
        // marker and give 'b'.
        ++n;
    }
    return 0;
}

} // namespace

// Builds all that can exist without a window; Create makes the window later. The icons must be
// loaded by then, because OnInitDialog hands them to the window and to the tray data.
CWinWakeDlg::CWinWakeDlg(HINSTANCE hInstance, const CServices& services)
    : m_hInstance(hInstance),
      m_services(services),
      m_editor(services.clock.Now()),
      m_run(*this, services.clock, services.alarmTimer, services.timers, services.toneOutput)
{
    // Nothing shows the countdown until the window is first shown.
    m_run.SetDisplayShown(false);
    // The same choices go to the ringing here and to the system menu's ticks in InitSystemMenu, so
    // the two agree from the start.
    m_ringChoices = RememberedRingChoices(m_services.settings);
    ApplyRingChoices(m_ringChoices, m_testSettings, m_run);
    const int cxSmall = GetSystemMetrics(SM_CXSMICON);
    m_hIcon =
        static_cast<HICON>(LoadImageW(hInstance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    // The small icon is asked for at its own size, since LR_DEFAULTSIZE would give the large one.
    // It serves the caption and the tray.
    m_hSmallIcon = static_cast<HICON>(LoadImageW(hInstance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, cxSmall,
                                                 GetSystemMetrics(SM_CYSMICON), 0));
}

// The zone handler goes first: it holds this object's pointer and works on the form and the run,
// so it must not be called while they are being torn down.
CWinWakeDlg::~CWinWakeDlg()
{
    m_services.timeZone.SetChangedHandler({});
    HideTrayIcon();
    // EndWindow has already cleared m_hWnd after an ordinary quit; a window that still exists is
    // destroyed here.
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    // WM_SETICON and WM_SETFONT leave ownership with the caller, so the icons and fonts are freed
    // here, after the window that used them.
    DestroyIcon(m_hIcon);
    DestroyIcon(m_hSmallIcon);
    for (HFONT hFont : m_fonts)
        DeleteObject(hFont);
}

// Makes the modeless dialog. WM_INITDIALOG is sent during the creation call, so OnInitDialog has
// already run when this returns true. False means that the template was not found or the dialog
// could not be created.
bool CWinWakeDlg::Create()
{
    // The template's copy without WS_VISIBLE: a start with --minimized shows no window.
    const HRSRC hRes = FindResourceW(m_hInstance, MAKEINTRESOURCEW(IDD_WAKE_DIALOG), MAKEINTRESOURCEW(5));
    const HGLOBAL hTemplate = hRes ? LoadResource(m_hInstance, hRes) : nullptr;
    if (!hTemplate)
        return false;
    // A loaded resource is read-only memory, so the style is changed in a copy, which has to last
    // only until the creation call returns.
    const auto* pTemplate = static_cast<const BYTE*>(LockResource(hTemplate));
    std::vector<BYTE> copy(pTemplate, pTemplate + SizeofResource(m_hInstance, hRes));
    // A DLGTEMPLATEEX: its style follows version, signature, help and extended style.
    DWORD dwStyle = 0;
    // The version and signature take 2 bytes each, the help ID and extended style 4 each: 2 + 2 +
    // 4 + 4 = 12.
    std::memcpy(&dwStyle, copy.data() + 12, sizeof dwStyle);
    dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(copy.data() + 12, &dwStyle, sizeof dwStyle);
    return CreateDialogIndirectParamW(m_hInstance, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), nullptr, DialogProc,
                                      reinterpret_cast<LPARAM>(this))
           != nullptr;
}

// Ties the window to its object. The pointer arrives with WM_INITDIALOG and is kept in DWLP_USER;
// messages sent earlier, such as WM_SETFONT, find no pointer and are left to the system. m_hWnd is
// set before OnMessage runs because the handlers reach their controls through it.
INT_PTR CALLBACK CWinWakeDlg::DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG) {
        auto* pThis = reinterpret_cast<CWinWakeDlg*>(lParam);
        SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        pThis->m_hWnd = hWnd;
    }
    auto* pThis = reinterpret_cast<CWinWakeDlg*>(GetWindowLongPtrW(hWnd, DWLP_USER));
    return pThis ? pThis->OnMessage(uMsg, wParam, lParam) : FALSE;
}

// A dialog procedure's return value says only whether the message was handled. An answer the
// sender reads, as for TCN_SELCHANGING, has to be put in DWLP_MSGRESULT, with TRUE returned.
INT_PTR CWinWakeDlg::Result(LRESULT lResult)
{
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, lResult);
    return TRUE;
}

// Returning TRUE ends the message here, while FALSE lets the dialog's default handling follow.
// Messages that are only observed, such as WM_SIZE and WM_DESTROY, therefore return FALSE.
INT_PTR CWinWakeDlg::OnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog();
        // The focus is set there.
        return FALSE;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return TRUE;
    case WM_NOTIFY: {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // The tab control reads TRUE as "do not change", the reverse of the handler's answer,
        // hence the swap. This notice comes while the old tab is still selected; TCN_SELCHANGE
        // follows once the new one is.
        if (pHdr->idFrom == IDC_DAY_TAB && pHdr->code == TCN_SELCHANGING)
            // A form that does not validate keeps its day: nothing invalid is stored.
            return Result(OnSelchangingDayTab() ? FALSE : TRUE);
        if (pHdr->idFrom == IDC_DAY_TAB && pHdr->code == TCN_SELCHANGE)
            OnSelchangeDayTab();
        return FALSE;
    }
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == Item(IDC_BEEP_SLIDER))
            OnHScroll();
        return TRUE;
    case WM_VSCROLL:
        // The minute's arrows write two digits, as the form does.
        if (reinterpret_cast<HWND>(lParam) == Item(IDC_MINUTE_SPIN) && LOWORD(wParam) == SB_THUMBPOSITION) {
            // The high word carries the arrows' new position: 5 is written as "05".
            wchar_t szMinute[8];
            wsprintfW(szMinute, L"%02d", static_cast<short>(HIWORD(wParam)));
            SetDlgItemTextW(m_hWnd, IDC_MINUTE, szMinute);
        }
        return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam)); return FALSE;
    case WM_SHOWWINDOW:
        // Posted: the window's visibility changes after this message.
        PostMessageW(m_hWnd, WM_SHOWNCHANGED, 0, 0);
        return FALSE;
    case WM_SHOWNCHANGED: SetDisplayShown(); return TRUE;
    // OnTrayExit posts this after Quit has agreed, so the window ends without asking a second
    // time.
    case WM_ENDWINDOW: EndWindow(); return TRUE;
    case WM_SETTINGSTROUBLE: SayOnceAboutSettings(m_strSettingsTrouble); return TRUE;
    case WM_STARTBOX: OnStartBox(); return TRUE;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam for itself, so they are masked off. A
        // command placed in the system menu must therefore have those bits zero, or it would not
        // match here. Commands not taken, such as move or minimise, go on to the default handling.
        if (OnSysCommand(static_cast<UINT>(wParam & 0xFFF0)))
            return Result(0);
        return FALSE;
    case WM_CONTEXTMENU:
        // wParam names the window that was clicked. A right click on a control names that control
        // or is left to it, so an edit field keeps its own menu.
        if (reinterpret_cast<HWND>(wParam) == m_hWnd) {
            OnContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
        }
        return FALSE;
    case WM_LBUTTONDOWN:
        // A press on the background moves the window, as its caption would.
        ReleaseCapture();
        SendMessageW(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return TRUE;
    case WM_TRAYNOTIFY: OnTrayNotify(lParam); return TRUE;
    case WM_TIMER:
        // StartMinimized sets this timer and RetryTrayIcon stops it.
        if (wParam == kTrayRetryTimer)
            RetryTrayIcon();
        return TRUE;
    // HideTrayIcon returns at once when the icon is already gone, as it is after EndWindow;
    // otherwise this is the last moment at which the icon's window still exists.
    case WM_DESTROY: HideTrayIcon(); return FALSE;
    // The shell's message gets its number at run time and so cannot be a case label. A failed
    // registration gives 0, which is also WM_NULL, the message ShowTrayMenu posts; hence the test
    // against 0 below.
    default:
        // A restarted shell has lost the icon: it is added again.
        if (uMsg == m_nTaskbarCreated && m_nTaskbarCreated != 0 && m_bInTray) {
            // ShowTrayIcon does nothing while this flag is set, so it is cleared first.
            m_bInTray = false;
            ShowTrayIcon();
        }
        return FALSE;
    }
}

// Routes commands in two groups: those without a control handle, from menus, and those from
// controls, where the notification code must match as well as the ID.
void CWinWakeDlg::OnCommand(int nID, int nCode, HWND hControl)
{
    // Menus carry no control.
    if (!hControl) {
        switch (nID) {
        // Enter makes the dialog manager send IDOK with the handle of the control that has this
        // ID, or with null if there is none, so IDOK is handled in both switches.
        case IDOK: OnOK(); break;
        case ID_TRAY_RESTORE: OnTrayRestore(); break;
        case ID_TRAY_EXIT: OnTrayExit(); break;
        case ID_TRAY_STOP: m_run.StopAlarm(); break;
        case ID_TRAY_SNOOZE: OnSnooze(); break;
        case ID_KEEP_ARMED: OnKeepArmed(); break;
        case ID_ARM_AT_LOGIN: OnArmAtLogin(); break;
        // The background's menu, and the system menu's pop-ups where the
        // system sends their commands so.
        default: OnSysCommand(static_cast<UINT>(nID)); break;
        }
        return;
    }
    if (nID == IDC_DRIVE && nCode == LBN_SELCHANGE) {
        OnSelchangeDrive();
        return;
    }
    if (nID == IDC_TRACK && nCode == CBN_SELENDOK) {
        OnSelendokTrack();
        return;
    }
    if (nCode != BN_CLICKED)
        return;
    switch (nID) {
    // A click on AM/PM or a media button keeps what was typed: the form is
    // stored into the entry before the handler acts.
    case IDC_AM:
        // When the typed form cannot be stored, the handler is not run.
        if (m_weekForm.StoreBeforeClick())
            OnAm();
        break;
    case IDC_PM:
        if (m_weekForm.StoreBeforeClick())
            OnPm();
        break;
    case IDC_LOCAL:
        if (m_weekForm.StoreBeforeClick())
            OnLocal();
        break;
    case IDC_CD:
        if (m_weekForm.StoreBeforeClick())
            OnCd();
        break;
    case IDC_BEEP:
        if (m_weekForm.StoreBeforeClick())
            OnBeep();
        break;
    case IDC_SKIP_TODAY:
        // A click on a box the program showed indeterminate leaves it two-state and checked.
        if ((GetWindowLongPtrW(hControl, GWL_STYLE) & BS_TYPEMASK) == BS_AUTO3STATE) {
            // An automatic three-state box has already moved from indeterminate to unchecked when
            // its click is reported, so the check is set explicitly. The style is changed too, so
            // that later clicks alternate between checked and unchecked without returning to
            // indeterminate.
            SendMessageW(hControl, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
            SendMessageW(hControl, BM_SETCHECK, BST_CHECKED, 0);
        }
        break;
    case IDC_ABOUT: OnAbout(); break;
    case IDC_TEST: OnTest(); break;
    case IDC_BROWSE: OnBrowse(); break;
    case IDC_RUN: OnRun(); break;
    case IDC_DEFAULT_FREQ: OnDefaultFreq(); break;
    case IDC_UPDATE_TIME: OnUpdateTime(); break;
    case IDC_CD_REFRESH: OnCdRefresh(); break;
    case IDC_SAVE_AS: OnSaveAs(); break;
    case IDC_LOAD: OnLoad(); break;
    case IDOK: OnOK(); break;
    default: break;
    }
}

// Fills the window once, in an order that matters: the settings come before the menus and the
// clock that show them, and the tray data is complete before the window can be minimised into the
// tray.
void CWinWakeDlg::OnInitDialog()
{
    TranslateDialog(m_hWnd);
    // Sets the 24-hour clock and the keep-armed choice, which InitSystemMenu ticks and ApplyClock
    // reads. It only stores the keep-armed choice in this object, so the run is told separately on
    // the next line.
    LoadSettings();
    m_run.SetKeepArmed(m_bKeepArmed);
    UpdateData(false);

    InitSystemMenu();
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));
    m_form.strMediaFile.clear();

    HWND hTabs = Item(IDC_DAY_TAB);
    // The seven names have consecutive string IDs, and a tab's index is the editor's day number,
    // as the selection of CurrentDay below relies on.
    for (int i = 0; i < 7; ++i) {
        std::wstring strTab = LoadText(IDS_DAY_TABS + static_cast<UINT>(i));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = strTab.data();
        TabCtrl_InsertItem(hTabs, i, &item);
    }

    ApplyClock();
    // The time's digits beside their arrows need every pixel of the fields.
    for (int nID : {IDC_HOUR, IDC_MINUTE})
        SendDlgItemMessageW(m_hWnd, nID, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
    FitTexts();
    // The minute's range is fixed; the hour's depends on the clock and is set by ApplyClock.
    SendDlgItemMessageW(m_hWnd, IDC_MINUTE_SPIN, UDM_SETRANGE32, 0, CWeekEditor::kMaxMinute);
    SendDlgItemMessageW(m_hWnd, IDC_HOUR_SPIN, UDM_SETBASE, 10, 0);
    SendDlgItemMessageW(m_hWnd, IDC_MINUTE_SPIN, UDM_SETBASE, 10, 0);
    SendDlgItemMessageW(m_hWnd, IDC_MINUTE, EM_LIMITTEXT, 2, 0);

    SendDlgItemMessageW(m_hWnd, IDC_PROGRESS, PBM_SETRANGE32, 0, 100);
    SetProgressPos(0);
    // ProgressProc gets this object as its data and reads the status text from it at each paint.
    SetWindowSubclass(Item(IDC_PROGRESS), ProgressProc, 0, reinterpret_cast<DWORD_PTR>(this));

    m_editor.ResetToNow(m_services.clock.Now());
    // Selecting a tab by message sends no TCN_SELCHANGING or TCN_SELCHANGE, so the day handlers do
    // not run here.
    TabCtrl_SetCurSel(hTabs, m_editor.CurrentDay());

    m_weekForm.ShowStart();

    m_weekForm.InitCd();

    SendDlgItemMessageW(m_hWnd, IDC_BEEP_SLIDER, TBM_SETRANGEMIN, FALSE, CWeekEditor::kMinBeepFreq);
    SendDlgItemMessageW(m_hWnd, IDC_BEEP_SLIDER, TBM_SETRANGEMAX, FALSE, CWeekEditor::kMaxBeepFreq);
    SendDlgItemMessageW(m_hWnd, IDC_BEEP_SLIDER, TBM_SETPAGESIZE, 0,
                        (CWeekEditor::kMaxBeepFreq - CWeekEditor::kMinBeepFreq) / 5);
    SetBeepFrequency(CWeekEditor::kDefaultBeepFreq);
    UpdateData(false);

    InitTooltips();
    m_nTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    // ShowTrayIcon passes this structure on with only its flags set anew, so the window, ID,
    // callback message and icon must be filled in here. The window and uID together identify the
    // icon when it is changed or deleted.
    m_nid.cbSize = sizeof m_nid;
    m_nid.hWnd = m_hWnd;
    m_nid.uID = IDR_MAINFRAME;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = WM_TRAYNOTIFY;
    m_nid.hIcon = m_hSmallIcon;
    // A new zone of the system: the week keeps its local times.
    m_services.timeZone.SetChangedHandler([this] {
        // The switch to the new zone is passed as a function, so that ZoneChanged decides at which
        // point in its work it happens.
        m_weekForm.ZoneChanged(m_run, [this] { m_services.timeZone.Switch(); });
        UpdateStatus();
    });
    UpdateStatus();
    m_weekForm.MarkSaved();

    // WM_NEXTDLGCTL, unlike a bare SetFocus, also keeps the dialog's default button right.
    // OnMessage returns FALSE for WM_INITDIALOG so that the system does not move the focus again.
    SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_SKIP_TODAY)), TRUE);
}

void CWinWakeDlg::InitSystemMenu()
{
    // FALSE gives the window's own copy of the system menu. OnKeepArmed, On24Hour and
    // TakeRingChoices fetch the same copy later to change its ticks.
    HMENU hMenu = GetSystemMenu(m_hWnd, FALSE);
    const std::wstring strAbout = LoadText(IDS_ABOUTBOX);
    if (!hMenu || strAbout.empty())
        return;
    AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(hMenu, MF_STRING, IDM_ABOUTBOX, strAbout.c_str());
    AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    // The system menu uses IDM_KEEP_ARMED, which arrives through OnSysCommand; the tray's and
    // background's menus use ID_KEEP_ARMED, which arrives through OnCommand. Both end in
    // OnKeepArmed.
    AppendMenuW(hMenu, MF_STRING | (m_bKeepArmed ? MF_CHECKED : 0), IDM_KEEP_ARMED, LoadText(IDS_KEEP_ARMED).c_str());
    AppendMenuW(hMenu, MF_STRING | (m_editor.Is24Hour() ? MF_CHECKED : 0), IDM_24_HOUR, LoadText(IDS_24_HOUR).c_str());
    AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    InsertRingMenus(hMenu, static_cast<UINT>(GetMenuItemCount(hMenu)), m_ringChoices);
}

void CWinWakeDlg::InitTooltips()
{
    m_hTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, m_hInstance, nullptr);
    // Setting a maximum width, here 400 pixels, is what lets a tip wrap onto several lines.
    SendMessageW(m_hTip, TTM_SETMAXTIPWIDTH, 0, 400);
    // Every control whose string the table has shows it as its tip.
    for (HWND hChild = GetWindow(m_hWnd, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        const int nID = GetDlgCtrlID(hChild);
        // A control's ID doubles as the ID of its tip's string. Labels with an ID such as -1 have
        // none and are not looked up.
        std::wstring strTip = nID > 0 ? LoadText(static_cast<UINT>(nID)) : std::wstring();
        if (strTip.empty())
            continue;
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // uId holds a window handle, and the tooltip watches that window's mouse messages itself,
        // so the message loop need not relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_hWnd;
        tool.uId = reinterpret_cast<UINT_PTR>(hChild);
        tool.lpszText = strTip.data();
        SendMessageW(m_hTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Fits the hour's arrows and the AM/PM buttons to the editor's clock: hours start at 0 on the
// 24-hour clock and at 1 on the other. On24Hour calls this after changing the editor and before
// showing the day again.
void CWinWakeDlg::ApplyClock()
{
    const bool b24Hour = m_editor.Is24Hour();
    SendDlgItemMessageW(m_hWnd, IDC_HOUR_SPIN, UDM_SETRANGE32, b24Hour ? 0 : 1, m_editor.MaxHour());
    ShowWindow(Item(IDC_AM), b24Hour ? SW_HIDE : SW_SHOWNA);
    ShowWindow(Item(IDC_PM), b24Hour ? SW_HIDE : SW_SHOWNA);
}

// Gives the control the largest font, starting from the dialog's own, in which the widest sample
// fits. It tries one height after another and stops at 6 points even if the text is still too
// wide.
void CWinWakeDlg::FitFont(int nID, const std::vector<std::wstring>& samples)
{
    HWND hControl = Item(nID);
    RECT rc;
    GetClientRect(hControl, &rc);
    const DWORD dwMargins = static_cast<DWORD>(SendMessageW(hControl, EM_GETMARGINS, 0, 0));
    const int cxField = rc.right - LOWORD(dwMargins) - HIWORD(dwMargins) - 2;

    HDC hDC = GetDC(hControl);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0)), sizeof font, &font);
    // A negative lfHeight is a character height, so adding 1 makes the font smaller. At 96 dpi the
    // limit is -(6 * 96 / 72) = -8: a font of -11 is tried at -11, -10, -9 and -8, and -8 is kept
    // whatever its width.
    const int nMinHeight = -MulDiv(6, GetDeviceCaps(hDC, LOGPIXELSY), 72);
    HFONT hFont = nullptr;
    for (;; ++font.lfHeight) {
        hFont = CreateFontIndirectW(&font);
        HGDIOBJ hOld = SelectObject(hDC, hFont);
        int cxLongest = 0;
        for (const std::wstring& strSample : samples) {
            SIZE size{};
            GetTextExtentPoint32W(hDC, strSample.c_str(), static_cast<int>(strSample.size()), &size);
            cxLongest = std::max<int>(cxLongest, size.cx);
        }
        // A font must not be deleted while it is selected, so the old one goes back before
        // DeleteObject.
        SelectObject(hDC, hOld);
        if (cxLongest <= cxField || font.lfHeight >= nMinHeight)
            break;
        DeleteObject(hFont);
    }
    ReleaseDC(hControl, hDC);
    // The control uses the font without owning it; it is kept here until the destructor deletes
    // it.
    m_fonts.push_back(hFont);
    SendMessageW(hControl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
}

void CWinWakeDlg::FitTexts()
{
    // The long date is wider in this font than the template allows: the
    // field reaches to the "Alarm Time" box and its font shrinks to fit the
    // longest date of the user's language (every month and weekday, with
    // two-digit days). The time left's font fits the longest countdown.
    RECT rc{16, 25, 16 + 102, 25 + 13};
    // The rectangle is in dialog units, 102 wide and 13 high, and becomes pixels here. The field
    // is resized before FitFont, which measures the control as it stands.
    MapDialogRect(m_hWnd, &rc);
    SetWindowPos(Item(IDC_DATE), nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER);
    std::vector<std::wstring> dates;
    // The days 22 to 28 exist in every month and fall on seven different weekdays, which gives 12
    // * 7 = 84 samples.
    for (int nMonth = 1; nMonth <= 12; ++nMonth)
        for (int nDay = 22; nDay <= 28; ++nDay)
            dates.push_back(CWinTimeText(false).Date(CTime(2026, nMonth, nDay, 12, 0, 0)));
    FitFont(IDC_DATE, dates);
    CCountdown longest;
    // One second less than a full week.
    longest.nDays = 6;
    longest.nHours = 23;
    longest.nMinutes = 59;
    longest.nSeconds = 59;
    FitFont(IDC_TIME_LEFT, {CountdownText(longest)});
}

// A minimised window still counts as visible to IsWindowVisible, so IsIconic is asked as well.
// This runs after each size change and, through the posted WM_SHOWNCHANGED, after each showing or
// hiding.
void CWinWakeDlg::SetDisplayShown()
{
    // Hidden in the tray or minimised, nothing ticks: the alarm timer alone
    // watches the moment.
    m_run.SetDisplayShown(IsWindowVisible(m_hWnd) && !IsIconic(m_hWnd));
}

// ---------------------------------------------------------------------------
// Keys and closing

bool CWinWakeDlg::PreTranslateMessage(MSG& msg)
{
    // True means the message has been used up here; false leaves it to the caller. Messages of
    // other windows are not touched, nor is anything once EndWindow has cleared m_hWnd.
    if (!m_hWnd || (msg.hwnd != m_hWnd && !IsChild(m_hWnd, msg.hwnd)))
        return false;
    const bool bKeyDown = msg.message == WM_KEYDOWN;
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    // Ctrl+Tab and Ctrl+PageDown step the day tab forward, with Shift or
    // PageUp back, from anywhere in the window.
    if (bKeyDown && bCtrl && (msg.wParam == VK_TAB || msg.wParam == VK_NEXT || msg.wParam == VK_PRIOR)) {
        const bool bBack = msg.wParam == VK_PRIOR || (msg.wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
        StepDayTab(bBack ? -1 : 1);
        return true;
    }
    // An open list takes its own Escape and Enter.
    const bool bListOpen = SendDlgItemMessageW(m_hWnd, IDC_TRACK, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
    EWindowKey key = EWindowKey::Other;
    wchar_t cMnemonic = 0;
    if (bKeyDown && msg.wParam == VK_ESCAPE && !bListOpen) {
        key = EWindowKey::Escape;
    } else if (bKeyDown && msg.wParam == VK_RETURN && !bListOpen) {
        key = EWindowKey::Enter;
    } else if (msg.message == WM_SYSCHAR || (msg.message == WM_CHAR && msg.wParam > L' ' && IsPushButton(GetFocus()))) {
        // WM_SYSCHAR is a letter typed with Alt. A plain letter counts only while a push button
        // has the focus, since in an edit field it is text; Space and control characters such as
        // Tab are kept out.
        key = EWindowKey::Mnemonic;
        cMnemonic = LowerCase(static_cast<wchar_t>(msg.wParam));
    }
    // Mnemonic gives 0 for a caption without a marked letter, so without the first test keys such
    // as Escape, which leave cMnemonic at 0, would match such a button.
    const bool bRunOrTest = cMnemonic != 0
                            && (cMnemonic == Mnemonic(Item(IDC_RUN)) || cMnemonic == Mnemonic(Item(IDC_TEST)));
    // The form's key rules come before the dialog manager. What they do not take goes to
    // IsDialogMessageW, which handles Tab, the arrows, mnemonics and the default button.
    if (m_weekForm.PressKey(m_run, key, IsPushButton(msg.hwnd), bRunOrTest))
        return true;
    return IsDialogMessageW(m_hWnd, &msg) != FALSE;
}

void CWinWakeDlg::SayNoCd()
{
    Show(LoadText(IDS_NO_CD));
}

ESaveAnswer CWinWakeDlg::AskSave()
{
    // An answer other than Save or Discard counts as Cancel.
    switch (m_services.messageBox.AskSave(WideToUtf8(LoadText(IDS_ASK_SAVE)))) {
    case CMessageBox::SaveAnswer::Save: return ESaveAnswer::Save;
    case CMessageBox::SaveAnswer::Discard: return ESaveAnswer::Discard;
    default: return ESaveAnswer::Cancel;
    }
}

bool CWinWakeDlg::AskQuitWhileArmed()
{
    return Ask(Arg(LoadText(IDS_ASK_QUIT_ARMED), {CWinTimeText(m_editor.Is24Hour()).Moment(m_run.AlarmMoment())}));
}

// When Quit refuses, the window stays open and nothing else happens.
void CWinWakeDlg::OnClose()
{
    if (m_weekForm.Quit(m_run))
        EndWindow();
}

void CWinWakeDlg::OnOK()
{
    if (m_weekForm.Quit(m_run))
        EndWindow();
}

// Ends the window without asking anything; the argument makes no difference here.
void CWinWakeDlg::CloseWindow(bool)
{
    EndWindow();
}

// The icon goes first, while its window exists. DestroyWindow sends WM_DESTROY before it returns,
// so m_hWnd is cleared only afterwards; the null then tells PreTranslateMessage and the destructor
// that there is no window left. The quit message ends the program's message loop.
void CWinWakeDlg::EndWindow()
{
    HideTrayIcon();
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    PostQuitMessage(0);
}

// MB_ICONSTOP gives the stop icon, and any other value the exclamation mark.
void CWinWakeDlg::Show(const std::wstring& strText, UINT uIcon)
{
    m_services.messageBox.Show(WideToUtf8(strText),
                               uIcon == MB_ICONSTOP ? CMessageBox::Icon::Stop : CMessageBox::Icon::Exclamation);
}

bool CWinWakeDlg::Ask(const std::wstring& strQuestion)
{
    return m_services.messageBox.Ask(WideToUtf8(strQuestion));
}

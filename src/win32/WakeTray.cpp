// The main window's life outside its form: the tray icon, its menu and its
// balloon, the system menu and the background's menu with the commands they
// offer (About, Arm at login, Keep armed, the 24-hour clock, the ringing's
// choices, Snooze), the remembered choices, the status the window and the
// tip show, and minimising into the tray.
#include "WakeWnd.h"

#include "AboutBox.h"
#include "RingMenus.h"
#include "WinResource.h"
#include "WinText.h"
#include "alarm/ArmAtLogin.h"
#include "WinTranslate.h"
#include "alarm/Clock.h"
#include "alarm/NotificationArea.h"
#include "alarm/Notifier.h"
#include "alarm/RunSnapshot.h"
#include "alarm/Settings.h"
#include "platform/WideText.h"

#include <commctrl.h>

#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <utility>

namespace {

void CopyText(wchar_t* pszTo, std::size_t nSize, const std::wstring& strText)
{
    lstrcpynW(pszTo, strText.c_str(), static_cast<int>(nSize));
}

// The text nID, whose %1 is the settings file and %2 why it cannot be used.
std::wstring SettingsFaultText(UINT nID, const CSettingsFault& fault)
{
    std::wstring strCause;
    switch (fault.cause) {
    case CSettingsFault::ECause::NotSettings: strCause = LoadText(IDS_NOT_SETTINGS); break;
    case CSettingsFault::ECause::Folder: strCause = LoadText(IDS_SETTINGS_FOLDER); break;
    case CSettingsFault::ECause::Unreadable: strCause = Utf8ToWide(fault.strSystemText); break;
    case CSettingsFault::ECause::AccessDenied: strCause = LoadText(IDS_SETTINGS_ACCESS_DENIED); break;
    }
    return Arg(LoadText(nID), {Utf8ToWide(fault.strFile), strCause});
}

// Why Arm at login changed nothing, in words for the user.
std::wstring ArmAtLoginText(const CArmAtLoginFault& fault)
{
    UINT nID = IDS_LOGIN_NOT_REMOVED;
    switch (fault.cause) {
    case CArmAtLoginFault::ECause::NotText: nID = IDS_LOGIN_NOT_TEXT; break;
    case CArmAtLoginFault::ECause::NotWritten: nID = IDS_LOGIN_NOT_WRITTEN; break;
    case CArmAtLoginFault::ECause::NotRemoved: break;
    }
    return Arg(LoadText(nID), {Utf8ToWide(fault.strName)});
}

// The position of the command's item in the menu, or the menu's count.
UINT MenuPosition(HMENU hMenu, UINT nID)
{
    const int nCount = GetMenuItemCount(hMenu);
    int nPos = 0;
    while (nPos < nCount && GetMenuItemID(hMenu, nPos) != nID)
        ++nPos;
    return static_cast<UINT>(nPos);
}

} // namespace

// ---------------------------------------------------------------------------
// The tray

void CWinWakeDlg::ShowTrayIcon()
{
    if (m_bInTray)
        return;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_bInTray = m_services.notificationArea.IsAvailable() && Shell_NotifyIconW(NIM_ADD, &m_nid) != FALSE;
}

void CWinWakeDlg::HideTrayIcon()
{
    if (!m_bInTray)
        return;
    m_nid.uFlags = 0;
    Shell_NotifyIconW(NIM_DELETE, &m_nid);
    m_bInTray = false;
}

void CWinWakeDlg::OnSize(UINT nType)
{
    SetDisplayShown();
    if (nType != SIZE_MINIMIZED)
        return;
    // Without a notification area the window stays minimised on the task
    // bar, where the user can find it again.
    ShowTrayIcon();
    if (m_bInTray)
        ShowWindow(m_hWnd, SW_HIDE);
}

void CWinWakeDlg::OnTrayNotify(LPARAM lParam)
{
    switch (LOWORD(lParam)) {
    case WM_LBUTTONDBLCLK:
    case NIN_BALLOONUSERCLICK: OnTrayRestore(); break;
    case WM_RBUTTONUP: ShowTrayMenu(); break;
    default: break;
    }
}

void CWinWakeDlg::ShowTrayMenu()
{
    HMENU hMenus = LoadMenuW(m_hInstance, MAKEINTRESOURCEW(IDR_TRAY_MENU));
    HMENU hMenu = GetSubMenu(hMenus, 0);
    TranslateMenu(hMenu);
    // Stop and Snooze while an alarm can be snoozed only; Snooze says how long.
    if (!m_bAlarmCommands) {
        DeleteMenu(hMenu, ID_TRAY_STOP, MF_BYCOMMAND);
        DeleteMenu(hMenu, ID_TRAY_SNOOZE, MF_BYCOMMAND);
    } else {
        wchar_t szSnooze[128] = L"";
        GetMenuStringW(hMenu, ID_TRAY_SNOOZE, szSnooze, 128, MF_BYCOMMAND);
        const std::wstring strSnooze = Arg(szSnooze, {std::to_wstring(m_ringChoices.nSnoozeMinutes)});
        ModifyMenuW(hMenu, ID_TRAY_SNOOZE, MF_BYCOMMAND | MF_STRING, ID_TRAY_SNOOZE, strSnooze.c_str());
    }
    CheckMenuItem(hMenu, ID_KEEP_ARMED, MF_BYCOMMAND | (m_bKeepArmed ? MF_CHECKED : MF_UNCHECKED));
    const UINT nAfterKeepArmed = MenuPosition(hMenu, ID_KEEP_ARMED) + 1;
    InsertMenuW(hMenu, nAfterKeepArmed, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertRingMenus(hMenu, nAfterKeepArmed + 1, m_ringChoices);
    const CArmAtLoginItem login = ArmAtLoginItem(m_services.autostart, !m_strScheduleFile.empty());
    EnableMenuItem(hMenu, ID_ARM_AT_LOGIN, MF_BYCOMMAND | (login.bEnabled ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(hMenu, ID_ARM_AT_LOGIN, MF_BYCOMMAND | (login.bChecked ? MF_CHECKED : MF_UNCHECKED));
    POINT pt;
    GetCursorPos(&pt);
    // In front first, so that the menu closes when the user clicks elsewhere.
    SetForegroundWindow(m_hWnd);
    TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
    PostMessageW(m_hWnd, WM_NULL, 0, 0);
    DestroyMenu(hMenus);
}

void CWinWakeDlg::OnTrayRestore()
{
    ShowWindow(m_hWnd, SW_RESTORE);
    SetForegroundWindow(m_hWnd);
    HideTrayIcon();
}

void CWinWakeDlg::OnTrayExit()
{
    if (!m_weekForm.Quit(m_run))
        return;
    // Posted, so that the menu has closed before the window ends.
    HideTrayIcon();
    PostMessageW(m_hWnd, WM_ENDWINDOW, 0, 0);
}

void CWinWakeDlg::Balloon(const std::wstring& strTitle, const std::wstring& strText)
{
    if (!m_bInTray) {
        // The window is in sight: its button on the task bar flashes.
        FLASHWINFO flash{sizeof flash, m_hWnd, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
        return;
    }
    m_nBalloon = m_services.notifier.Show(WideToUtf8(strTitle), WideToUtf8(strText), {});
}

void CWinWakeDlg::UpdateStatus()
{
    ShowRun(PresentRun(m_run));
}

void CWinWakeDlg::ShowStatus(const std::wstring& strTip, const std::wstring& strStatus)
{
    CopyText(m_nid.szTip, std::size(m_nid.szTip), strTip);
    if (m_bInTray) {
        m_nid.uFlags = NIF_TIP;
        Shell_NotifyIconW(NIM_MODIFY, &m_nid);
    }
    if (strStatus != m_strStatus) {
        m_strStatus = strStatus;
        InvalidateRect(Item(IDC_PROGRESS), nullptr, TRUE);
    }
}

LRESULT CALLBACK CWinWakeDlg::ProgressProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR pData)
{
    const LRESULT lResult = DefSubclassProc(hWnd, uMsg, wParam, lParam);
    // The status ("Snoozed until 7:40 AM") is written across the bar.
    const auto* pThis = reinterpret_cast<const CWinWakeDlg*>(pData);
    if (uMsg == WM_PAINT && !pThis->m_strStatus.empty()) {
        HDC hDC = GetDC(hWnd);
        RECT rc;
        GetClientRect(hWnd, &rc);
        HGDIOBJ hOld = SelectObject(hDC, reinterpret_cast<HGDIOBJ>(SendMessageW(pThis->m_hWnd, WM_GETFONT, 0, 0)));
        SetBkMode(hDC, TRANSPARENT);
        SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextW(hDC, pThis->m_strStatus.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(hDC, hOld);
        ReleaseDC(hWnd, hDC);
    }
    return lResult;
}

// ---------------------------------------------------------------------------
// What has happened, as the run-and-ring machine tells it

void CWinWakeDlg::OnArmed()
{
    KeepArmedCopy(m_run.AlarmMoment());
    // The armed entry is the one shown.
    if (m_run.AlarmDay() != m_editor.CurrentDay())
        ShowDay(m_run.AlarmDay());
}

void CWinWakeDlg::OnRingingStarted(bool bAlarm)
{
    if (!bAlarm) {
        SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_TEST)), TRUE);
        return;
    }
    // Stop and Snooze side by side in the window.
    SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_RUN)), TRUE);
    // Wherever the user is, the window or the tray says so, and why it
    // beeps when its file or CD track did not open.
    m_strBalloonTitle = LoadText(IDS_ALARM_RINGING);
    m_strBalloon = RangText();
    if (const COpenFailure* pFailure = m_run.PendingOpenFailure())
        m_strBalloon += L"\n" + OpenFailureText(*pFailure);
    Balloon(m_strBalloonTitle, m_strBalloon);
}

void CWinWakeDlg::OnMediaAlarmOpened(const std::string& strName)
{
    m_strBalloonTitle = LoadText(IDS_ALARM);
    m_strBalloon = Arg(LoadText(IDS_WAS_OPENED), {RangText(), Utf8ToWide(strName)});
    Balloon(m_strBalloonTitle, m_strBalloon);
}

std::wstring CWinWakeDlg::RangText() const
{
    const std::wstring strMoment = CWinTimeText(m_editor.Is24Hour()).Moment(m_run.RangMoment());
    if (m_run.LateMinutes() == 0)
        return strMoment;
    return Arg(LoadText(IDS_RANG_LATE), {strMoment, std::to_wstring(m_run.LateMinutes())});
}

void CWinWakeDlg::OnMissed(CTime moment)
{
    // The tip says it too, until the user next presses Run.
    Balloon(LoadText(IDS_MISSED), CWinTimeText(m_editor.Is24Hour()).Moment(moment));
}

void CWinWakeDlg::OnSoundNotAnswering()
{
    if (!m_strBalloonTitle.empty())
        Balloon(m_strBalloonTitle, m_strBalloon + L'\n' + LoadText(IDS_NO_ANSWER));
}

void CWinWakeDlg::OnRingingEnded()
{
    m_strBalloonTitle.clear();
    m_strBalloon.clear();
    // The balloon goes with the ringing.
    if (m_bInTray)
        m_services.notifier.Withdraw(m_nBalloon);
    m_nBalloon = 0;
    FLASHWINFO flash{sizeof flash, m_hWnd, FLASHW_STOP, 0, 0};
    FlashWindowEx(&flash);
}

// ---------------------------------------------------------------------------
// Menus and their commands

void CWinWakeDlg::OnSnooze()
{
    m_run.Snooze();
}

void CWinWakeDlg::OnKeepArmed()
{
    m_bKeepArmed = !m_bKeepArmed;
    m_run.SetKeepArmed(m_bKeepArmed);
    CheckMenuItem(GetSystemMenu(m_hWnd, FALSE), IDM_KEEP_ARMED, MF_BYCOMMAND | (m_bKeepArmed ? MF_CHECKED : 0));
    if (const std::optional<CSettingsFault> fault = m_services.settings.SetFlag(kKeepArmedKey, m_bKeepArmed))
        SayOnceAboutSettings(SettingsFaultText(m_bKeepArmed ? IDS_KEEP_ARMED_ON_NOT_SAVED
                                                            : IDS_KEEP_ARMED_OFF_NOT_SAVED,
                                               *fault));
}

void CWinWakeDlg::On24Hour()
{
    // The form is read on the clock it was typed on.
    if (!m_weekForm.Store())
        return;
    const bool b24Hour = !m_editor.Is24Hour();
    m_editor.Set24Hour(b24Hour);
    CheckMenuItem(GetSystemMenu(m_hWnd, FALSE), IDM_24_HOUR, MF_BYCOMMAND | (b24Hour ? MF_CHECKED : 0));
    ApplyClock();
    m_weekForm.ShowDay();
    UpdateStatus();
    if (const std::optional<CSettingsFault> fault = m_services.settings.SetFlag(k24HourKey, b24Hour))
        SayOnceAboutSettings(SettingsFaultText(IDS_SETTING_NOT_SAVED, *fault));
}

void CWinWakeDlg::OnArmAtLogin()
{
    // The menu checks the item while the entry exists: choosing it asks for the other state.
    const bool bArm = !m_services.autostart.Exists();
    if (const std::optional<CArmAtLoginFault> fault = ChooseArmAtLogin(m_services.autostart, bArm,
                                                                       WideToUtf8(m_strScheduleFile)))
        Show(ArmAtLoginText(*fault));
}

void CWinWakeDlg::LoadSettings()
{
    m_editor.Set24Hour(m_services.settings.Flag(k24HourKey, CWinTimeText::LocaleUses24Hour()));
    m_bKeepArmed = m_services.settings.Flag(kKeepArmedKey, false);
    // Posted, so that the message never holds up start-up or arming.
    if (const std::optional<CSettingsFault> fault = m_services.settings.ReadFault()) {
        m_strSettingsTrouble = SettingsFaultText(IDS_SETTINGS_NOT_READ, *fault);
        PostMessageW(m_hWnd, WM_SETTINGSTROUBLE, 0, 0);
    }
}

void CWinWakeDlg::SayOnceAboutSettings(const std::wstring& strText)
{
    if (!std::exchange(m_bSettingTroubleSaid, true))
        Show(strText);
}

bool CWinWakeDlg::OnRingCommand(UINT nID)
{
    if (nID == IDM_GENTLE_START) {
        m_ringChoices.bGentleStart = !m_ringChoices.bGentleStart;
        TakeRingChoices(m_services.settings.SetFlag(kGentleStartKey, m_ringChoices.bGentleStart));
        return true;
    }
    const std::optional<SLengthCommand> length = LengthOfCommand(nID);
    if (!length)
        return false;
    m_ringChoices.*length->pMenu->pnChosen = length->nMinutes;
    TakeRingChoices(RememberMinutes(m_services.settings, *length->pMenu->pChoice, length->nMinutes));
    return true;
}

void CWinWakeDlg::TakeRingChoices(const std::optional<CSettingsFault>& fault)
{
    // At once; a snooze already counting keeps its length.
    ApplyRingChoices(m_ringChoices, m_testSettings, m_run);
    CheckRingMenus(GetSystemMenu(m_hWnd, FALSE), m_ringChoices);
    if (fault)
        SayOnceAboutSettings(SettingsFaultText(IDS_SETTING_NOT_SAVED, *fault));
}

bool CWinWakeDlg::OnSysCommand(UINT nID)
{
    switch (nID) {
    case IDM_ABOUTBOX: ShowAboutBox(m_hInstance, m_hWnd, m_services.opener); return true;
    case IDM_KEEP_ARMED: OnKeepArmed(); return true;
    case IDM_24_HOUR: On24Hour(); return true;
    default: return OnRingCommand(nID);
    }
}

void CWinWakeDlg::OnContextMenu(POINT pt)
{
    // The background offers what the system menu adds.
    HMENU hMenu = CreatePopupMenu();
    AppendMenuW(hMenu, MF_STRING, IDM_ABOUTBOX, LoadText(IDS_ABOUTBOX).c_str());
    AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(hMenu, MF_STRING | (m_bKeepArmed ? MF_CHECKED : 0), ID_KEEP_ARMED, LoadText(IDS_KEEP_ARMED).c_str());
    AppendMenuW(hMenu, MF_STRING | (m_editor.Is24Hour() ? MF_CHECKED : 0), IDM_24_HOUR, LoadText(IDS_24_HOUR).c_str());
    AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    InsertRingMenus(hMenu, static_cast<UINT>(GetMenuItemCount(hMenu)), m_ringChoices);
    if (pt.x == -1 && pt.y == -1) {
        RECT rc;
        GetWindowRect(m_hWnd, &rc);
        pt = {rc.left, rc.top};
    }
    TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
    DestroyMenu(hMenu);
}

void CWinWakeDlg::OnAbout()
{
    UpdateData(true);
    ShowAboutBox(m_hInstance, m_hWnd, m_services.opener);
    UpdateData(false);
}

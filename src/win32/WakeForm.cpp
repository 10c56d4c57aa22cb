// The main window's form: the exchange between its values and its controls,
// the groups of controls that lock together, and the editing of the day
// entries (storing the form into the current entry, showing an entry, and
// the handlers of the time, media and frequency controls).
#include "WakeWnd.h"

#include "WinResource.h"
#include "WinText.h"
#include "alarm/Clock.h"
#include "alarm/FileDialog.h"
#include "platform/WideText.h"

#include <commctrl.h>

namespace {

// The kinds CheckedMediaKind looks through, in this order.
constexpr int kMediaKinds[] = {MEDIA_LOCAL, MEDIA_CD, MEDIA_BEEP};

// 0 stands for a kind without a button, which CheckMediaButton takes as nothing to check.
int MediaButton(int nKind)
{
    switch (nKind) {
    case MEDIA_LOCAL: return IDC_LOCAL;
    case MEDIA_CD: return IDC_CD;
    case MEDIA_BEEP: return IDC_BEEP;
    default: return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Data exchange

std::wstring CWinWakeDlg::Text(int nID) const
{
    // The reported length can be larger than the text really is, so the string is cut to what
    // GetWindowTextW copied. The extra 1 in the size passed is for the terminator.
    HWND hControl = Item(nID);
    std::wstring strText(static_cast<std::size_t>(GetWindowTextLengthW(hControl)), L'\0');
    const int nLength = GetWindowTextW(hControl, strText.data(), static_cast<int>(strText.size()) + 1);
    strText.resize(static_cast<std::size_t>(nLength > 0 ? nLength : 0));
    return strText;
}

void CWinWakeDlg::SetText(int nID, const std::wstring& strText)
{
    // Only a change is written, so that a field being read keeps its caret.
    if (Text(nID) != strText)
        SetDlgItemTextW(m_hWnd, nID, strText.c_str());
}

// On failure nValue keeps its old value and the user has already been told, so callers simply
// stop.
bool CWinWakeDlg::ReadInt(int nID, int& nValue, int nMax, UINT nFailureID)
{
    BOOL bRead = FALSE;
    const UINT nRead = GetDlgItemInt(m_hWnd, nID, &bRead, FALSE);
    if (bRead && static_cast<int>(nRead) <= nMax) {
        nValue = static_cast<int>(nRead);
        return true;
    }
    // The field that failed takes the focus with its whole text selected.
    Show(LoadText(nFailureID));
    // WM_NEXTDLGCTL, unlike a bare SetFocus, also keeps the dialog's default button right.
    SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(nID)), TRUE);
    SendDlgItemMessageW(m_hWnd, nID, EM_SETSEL, 0, -1);
    return false;
}

// True reads the controls into m_form, false writes m_form to the controls. A failed read leaves
// m_form partly updated: a bad minute comes after the date and hour were taken. The AM/PM and
// media buttons and the drive list are not exchanged here.
bool CWinWakeDlg::UpdateData(bool bSaveAndValidate)
{
    // Stops at the first control that fails. Hour 0 on the 12-hour clock
    // is taken as 12, as the clock's 12 o'clock.
    HWND hSlider = Item(IDC_BEEP_SLIDER);
    HWND hTrack = Item(IDC_TRACK);
    if (bSaveAndValidate) {
        m_form.strDate = Text(IDC_DATE);
        if (!ReadInt(IDC_HOUR, m_form.nHour, m_editor.MaxHour(), m_editor.Is24Hour() ? IDS_HOUR_24 : IDS_HOUR_12))
            return false;
        if (!ReadInt(IDC_MINUTE, m_form.nMinute, CWeekEditor::kMaxMinute, IDS_MINUTE_RANGE))
            return false;
        const LRESULT nCheck = SendDlgItemMessageW(m_hWnd, IDC_SKIP_TODAY, BM_GETCHECK, 0, 0);
        // The same three numbers SetSkipCheck takes: 0 clear, 1 checked, 2 the third state.
        m_form.nSkip = nCheck == BST_INDETERMINATE ? 2 : (nCheck == BST_CHECKED ? 1 : 0);
        m_form.strMediaFile = Text(IDC_MEDIA_FILE);
        m_form.strTimeLeft = Text(IDC_TIME_LEFT);
        m_form.strPercent = Text(IDC_PERCENT);
        m_form.nBeepFreq = static_cast<int>(SendMessageW(hSlider, TBM_GETPOS, 0, 0));
        m_form.strBeepFreq = Text(IDC_BEEP_FREQ);
        m_form.nTrack = static_cast<int>(SendMessageW(hTrack, CB_GETCURSEL, 0, 0));
        return true;
    }
    SetText(IDC_DATE, m_form.strDate);
    SetText(IDC_HOUR, std::to_wstring(m_form.nHour));
    wchar_t szMinute[16];
    wsprintfW(szMinute, L"%02d", m_form.nMinute);
    SetText(IDC_MINUTE, szMinute);
    SetSkipCheck(m_form.nSkip);
    SetText(IDC_MEDIA_FILE, m_form.strMediaFile);
    SetText(IDC_TIME_LEFT, m_form.strTimeLeft);
    SetText(IDC_PERCENT, m_form.strPercent);
    // Set only when it differs, so a slider the user is dragging is not moved by the write that
    // OnHScroll makes.
    if (SendMessageW(hSlider, TBM_GETPOS, 0, 0) != m_form.nBeepFreq)
        SendMessageW(hSlider, TBM_SETPOS, TRUE, m_form.nBeepFreq);
    SetText(IDC_BEEP_FREQ, m_form.strBeepFreq);
    const int nCount = static_cast<int>(SendMessageW(hTrack, CB_GETCOUNT, 0, 0));
    // A track beyond the list shows as no selection: index 4 in a list of 3 gives -1.
    // m_form.nTrack itself stays.
    SendMessageW(hTrack, CB_SETCURSEL, m_form.nTrack >= 0 && m_form.nTrack < nCount ? m_form.nTrack : -1, 0);
    return true;
}

// A value outside 0 to 2 becomes 0 in m_form as well, so form and check box agree.
void CWinWakeDlg::SetSkipCheck(int nSkip)
{
    if (nSkip < 0 || nSkip > 2)
        m_form.nSkip = nSkip = 0;
    HWND hCheck = Item(IDC_SKIP_TODAY);
    // Only the program shows the third state; a click toggles between two.
    SendMessageW(hCheck, BM_SETSTYLE, nSkip == 2 ? BS_AUTO3STATE : BS_AUTOCHECKBOX, TRUE);
    // Sent after the style, because a check box shows BST_INDETERMINATE only while it has a
    // three-state style.
    SendMessageW(hCheck, BM_SETCHECK, nSkip == 2 ? BST_INDETERMINATE : (nSkip == 1 ? BST_CHECKED : BST_UNCHECKED), 0);
}

// ---------------------------------------------------------------------------
// The controls the run locks

void CWinWakeDlg::Enable(std::initializer_list<int> ids, bool bEnable)
{
    for (int nID : ids)
        EnableWindow(Item(nID), bEnable);
}

// Not symmetrical: locking leaves the drive list and the refresh button alone, while unlocking
// enables them too.
void CWinWakeDlg::LockCdControls(bool bLock)
{
    Enable({IDC_CD, IDC_TRACK}, !bLock);
    if (!bLock)
        Enable({IDC_DRIVE, IDC_CD_REFRESH}, true);
}

void CWinWakeDlg::ShowRun(const CRunSnapshot& shot)
{
    Enable({IDC_HOUR, IDC_MINUTE, IDC_AM, IDC_PM}, shot.bTime);
    Enable({IDC_BEEP}, shot.bBeep);
    // The run's permission is not enough here: the CD button and track list also need the editor
    // to have a CD.
    Enable({IDC_CD, IDC_TRACK}, shot.bCd && m_editor.HasCd());
    Enable({IDC_CD_REFRESH}, shot.bCdRefresh);
    Enable({IDC_SKIP_TODAY, IDC_UPDATE_TIME}, shot.bDayOptions);
    Enable({IDC_LOCAL, IDC_MEDIA_FILE, IDC_BROWSE}, shot.bLocal);
    Enable({IDC_SAVE_AS, IDC_LOAD, IDC_ABOUT, IDC_DRIVE}, shot.bFileCommands);
    for (const auto& [nID, command] : {std::pair{IDC_RUN, shot.run}, std::pair{IDC_TEST, shot.test}}) {
        Enable({nID}, command.bEnabled);
        SetDlgItemTextW(m_hWnd, nID, RunText({command.caption}).c_str());
        // Without a new text the tip keeps its last one.
        if (command.tip == ERunWord::None)
            continue;
        // The tip says what a press does now.
        std::wstring strTip = RunText({command.tip});
        // The tooltip finds the tool by window and ID together, so both must match those it was
        // added with; the ID is the button's window handle.
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_hWnd;
        tool.uId = reinterpret_cast<UINT_PTR>(Item(nID));
        tool.lpszText = strTip.data();
        SendMessageW(m_hTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    m_bAlarmCommands = shot.bAlarmCommands;
    ShowStatus(RunText(shot.trayTip), RunText(shot.status));
    // Once kept, the copy follows the moment it is armed for.
    if (m_keptFor && shot.armedFor != *m_keptFor)
        KeepArmedCopy(shot.armedFor);
}

// ---------------------------------------------------------------------------
// The form and the current entry

bool CWinWakeDlg::ReadControls()
{
    return UpdateData(true);
}

void CWinWakeDlg::WriteControls()
{
    UpdateData(false);
}

// A path the user has not changed goes back byte for byte; only an edited one is encoded anew.
std::string CWinWakeDlg::FormMediaPath() const
{
    // The form shows the entry's bytes decoded, and bytes that are not valid
    // UTF-8 do not encode back to the same bytes.
    if (m_form.strMediaFile == Utf8ToWide(Day().m_strMediaFile))
        return Day().m_strMediaFile;
    return WideToUtf8(m_form.strMediaFile);
}

int CWinWakeDlg::CheckedMediaKind() const
{
    for (int nKind : kMediaKinds)
        if (IsDlgButtonChecked(m_hWnd, MediaButton(nKind)) == BST_CHECKED)
            return nKind;
    // With no button checked, the current entry's kind stands.
    return Day().m_nMediaKind;
}

// Time, skip, path and frequency come from m_form, so ReadControls has to run first; media kind
// and drive are read straight from the controls. AM/PM and track are not filled in: OnAm, OnPm and
// OnSelendokTrack hand those to the editor at once.
CEntryForm CWinWakeDlg::FormEntry() const
{
    CEntryForm form;
    form.nHour = m_form.nHour;
    form.nMinute = m_form.nMinute;
    form.nSkip = m_form.nSkip;
    form.strMediaFile = FormMediaPath();
    form.nMediaKind = CheckedMediaKind();
    form.nDrive = static_cast<int>(SendDlgItemMessageW(m_hWnd, IDC_DRIVE, LB_GETCURSEL, 0, 0));
    form.nBeepFreq = m_form.nBeepFreq;
    return form;
}

// Fills m_form, but the edit fields change only at the next UpdateData(false). The AM/PM button is
// set here because that exchange leaves it out.
void CWinWakeDlg::TakeTimeAndTexts(const CEntryForm& form)
{
    m_form.nHour = form.nHour;
    CheckPmButton(form.bPM);
    m_form.nMinute = form.nMinute;
    m_form.strMediaFile = Utf8ToWide(form.strMediaFile);
    m_form.nSkip = form.nSkip;
    m_form.nTrack = form.nTrack;
    // Taken from the editor's current entry and not from the form passed in, so the editor must
    // already be on the day shown.
    m_form.strDate = CWinTimeText(m_editor.Is24Hour()).Date(Day().m_time);
}

void CWinWakeDlg::TakeMediaChoices(const CEntryForm& form)
{
    CheckMediaButton(form.nMediaKind);
    const int nDrives = static_cast<int>(SendDlgItemMessageW(m_hWnd, IDC_DRIVE, LB_GETCOUNT, 0, 0));
    // A stored drive that is not in the list shows as no selection: drive 2 of two drives gives
    // -1.
    SendDlgItemMessageW(m_hWnd, IDC_DRIVE, LB_SETCURSEL, form.nDrive >= 0 && form.nDrive < nDrives ? form.nDrive : -1,
                        0);
    SetBeepFrequency(form.nBeepFreq);
}

void CWinWakeDlg::CheckChoices(bool bPM, int nMediaKind)
{
    CheckPmButton(bPM);
    CheckMediaButton(nMediaKind);
}

// Switches without storing the form first, unlike StepDayTab, so edits still in the controls are
// not kept by this call.
void CWinWakeDlg::ShowDay(int nDay)
{
    m_editor.SelectDay(nDay);
    TabCtrl_SetCurSel(Item(IDC_DAY_TAB), m_editor.CurrentDay());
    m_weekForm.ShowDay();
}

void CWinWakeDlg::CheckPmButton(bool bPM)
{
    // Clears each button in the ID range but the one given, so the IDs from IDC_AM to IDC_PM must
    // hold only this group.
    CheckRadioButton(m_hWnd, IDC_AM, IDC_PM, bPM ? IDC_PM : IDC_AM);
}

void CWinWakeDlg::CheckMediaButton(int nKind)
{
    // A kind outside the three leaves the buttons as they are.
    if (const int nID = MediaButton(nKind))
        CheckRadioButton(m_hWnd, IDC_LOCAL, IDC_BEEP, nID);
}

void CWinWakeDlg::ChooseMediaKind(int nKind)
{
    CheckMediaButton(nKind);
    SetMediaKind(nKind);
}

// Writes the whole of m_form back to the controls, so a value that is to stay must be in m_form
// before the call.
void CWinWakeDlg::SetMediaKind(int nKind)
{
    m_editor.SetMediaKind(nKind);
    UpdateData(false);
}

// Updates the number and its text together, 800 giving "800Hz", and passes the pitch to the run.
// The slider and field follow at the caller's UpdateData(false).
void CWinWakeDlg::SetBeepFrequency(int nFreq)
{
    m_form.nBeepFreq = nFreq;
    m_form.strBeepFreq = std::to_wstring(nFreq) + L"Hz";
    m_run.RetuneTest(nFreq);
}

// ---------------------------------------------------------------------------
// Day editing

bool CWinWakeDlg::OnSelchangingDayTab()
{
    // The tab still stands on the old day here, so the form is stored into the entry it was shown
    // from.
    return m_weekForm.Store();
}

void CWinWakeDlg::OnSelchangeDayTab()
{
    // By now the tab control has moved on, and its selection is the day to show.
    m_editor.SelectDay(TabCtrl_GetCurSel(Item(IDC_DAY_TAB)));
    m_weekForm.ShowDay();
}

void CWinWakeDlg::StepDayTab(int nStep)
{
    HWND hTabs = Item(IDC_DAY_TAB);
    if (!IsWindowEnabled(hTabs))
        return;
    // As the user's own change: the store-then-show runs.
    if (!OnSelchangingDayTab())
        return;
    // The remainder keeps its sign in C++, so 7 is added and taken out again: from 0 a step of -1
    // gives -1, then 6, and from 6 a step of 1 gives 0.
    TabCtrl_SetCurSel(hTabs, ((TabCtrl_GetCurSel(hTabs) + nStep) % 7 + 7) % 7);
    // Selecting a tab by code sends no notification, so both handlers are called by hand.
    OnSelchangeDayTab();
}

void CWinWakeDlg::OnAm()
{
    m_editor.SetPM(false);
}

void CWinWakeDlg::OnPm()
{
    m_editor.SetPM(true);
}

void CWinWakeDlg::OnLocal()
{
    SetMediaKind(MEDIA_LOCAL);
}

void CWinWakeDlg::OnCd()
{
    SetMediaKind(MEDIA_CD);
}

void CWinWakeDlg::OnBeep()
{
    SetMediaKind(MEDIA_BEEP);
}

void CWinWakeDlg::OnBrowse()
{
    // Takes in what was typed, since the writes below put m_form back on the controls.
    UpdateData(true);
    const std::optional<std::string> path = m_services.fileDialog.Open({});
    if (!path)
        return;
    ChooseMediaKind(MEDIA_LOCAL);
    m_form.strMediaFile = Utf8ToWide(*path);
    m_editor.SetMediaFile(WideToUtf8(m_form.strMediaFile));
    UpdateData(false);
}

void CWinWakeDlg::OnHScroll()
{
    // The first exchange fetches the slider's position; the second shows the frequency text made
    // from it.
    UpdateData(true);
    SetBeepFrequency(m_form.nBeepFreq);
    UpdateData(false);
}

void CWinWakeDlg::OnDefaultFreq()
{
    SetBeepFrequency(CWeekEditor::kDefaultBeepFreq);
    // While an alarm is armed or ringing only the frequency changes and the entry's media kind
    // stays.
    if (!m_run.IsArmedOrRinging())
        ChooseMediaKind(MEDIA_BEEP);
    UpdateData(false);
}

void CWinWakeDlg::OnUpdateTime()
{
    m_editor.ResetToNow(m_services.clock.Now());
    // Read back from the editor, as the reset may have changed its current day.
    TabCtrl_SetCurSel(Item(IDC_DAY_TAB), m_editor.CurrentDay());
    m_weekForm.ShowDay();
}

// The main window's schedule files: Save As and Load of a .dzm file.
#include "WakeWnd.h"

#include "WinResource.h"
#include "WinText.h"
#include "alarm/Clock.h"
#include "alarm/ScheduleStore.h"
#include "platform/WideText.h"
#include "schedule/ScheduleFile.h"

#include <commctrl.h>
#include <commdlg.h>


namespace {

constexpr DWORD kMaxPath = MAX_PATH * 4;

// The file dialogs' filter: "Name|pattern|...||" with its bars as zeros.
std::wstring Filter()
{
    std::wstring strFilter = LoadText(IDS_SCHEDULE_FILTER);
    for (wchar_t& c : strFilter)
        if (c == L'|')
            c = L'\0';
    return strFilter;
}

// The file dialogs' common fields, for the file name in szPath.
OPENFILENAMEW FileDialog(HWND hOwner, const std::wstring& strFilter, wchar_t* szPath, DWORD dwFlags)
{
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = strFilter.c_str();
    ofn.lpstrFile = szPath;
    ofn.nMaxFile = kMaxPath;
    ofn.Flags = dwFlags | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    return ofn;
}

std::wstring FaultText(const CScheduleFault& fault, const std::wstring& strPath)
{
    const std::wstring strName = strPath.substr(strPath.find_last_of(L"\\/:") + 1);
    return Arg(LoadText(IDS_FAULT_FIRST + static_cast<UINT>(fault.field)),
               {strName, std::to_wstring(fault.nLine), std::wstring(fault.strValue.begin(), fault.strValue.end())});
}

} // namespace

void CWinWakeDlg::OnSaveAs()
{
    SaveWeekAs();
}

bool CWinWakeDlg::SaveWeekAs()
{
    if (!m_weekForm.Store())
        return false;
    const std::wstring strFilter = Filter();
    wchar_t szPath[kMaxPath] = L"myalarm.dzm";
    OPENFILENAMEW ofn = FileDialog(m_hWnd, strFilter, szPath, OFN_OVERWRITEPROMPT);
    ofn.lpstrDefExt = L"dzm";
    if (!GetSaveFileNameW(&ofn))
        return false;
    // A line break in a media path would shift every line after it.
    const EStoreCause cause = m_services.scheduleStore.Save(WideToUtf8(szPath), m_editor.Week());
    if (cause != EStoreCause::None) {
        Show(StoreFaultText(cause, szPath), MB_ICONSTOP);
        return false;
    }
    m_weekForm.MarkSaved();
    m_strScheduleFile = szPath;
    return true;
}

void CWinWakeDlg::OnLoad()
{
    const std::wstring strFilter = Filter();
    wchar_t szPath[kMaxPath] = L"";
    OPENFILENAMEW ofn = FileDialog(m_hWnd, strFilter, szPath, OFN_FILEMUSTEXIST);
    if (GetOpenFileNameW(&ofn))
        LoadSchedule(szPath);
}

void CWinWakeDlg::LoadSchedule(const std::wstring& strPath)
{
    EStoreCause cause = EStoreCause::None;
    const std::wstring strError = LoadScheduleQuietly(strPath, cause);
    if (!strError.empty())
        Show(strError, MB_ICONSTOP);
}

std::wstring CWinWakeDlg::LoadScheduleQuietly(const std::wstring& strPath, EStoreCause& cause)
{
    // Read into a copy: a file that fails leaves the week as it was.
    CWeek week = m_editor.Week();
    const CStoreFault fault = m_services.scheduleStore.Load(WideToUtf8(strPath), week, m_services.clock.Now());
    if ((cause = fault.cause) != EStoreCause::None)
        return cause == EStoreCause::BadValue ? FaultText(fault.value, strPath) : StoreFaultText(cause, strPath);
    UseKeptWeek(week, strPath);
    return {};
}

void CWinWakeDlg::UseKeptWeek(const CWeek& week, const std::wstring& strPath)
{
    m_editor.Load(week, m_services.clock.Now());
    TabCtrl_SetCurSel(Item(IDC_DAY_TAB), m_editor.CurrentDay());
    m_weekForm.ShowDay();
    m_weekForm.MarkSaved();
    m_strScheduleFile = strPath;
}

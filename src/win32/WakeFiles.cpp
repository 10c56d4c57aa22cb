// The main window's schedule files: Save As and Load of a .dzm file.
#include "WakeWnd.h"

#include "WinResource.h"
#include "WinScheduleFile.h"
#include "WinText.h"
#include "alarm/Clock.h"
#include "schedule/ScheduleFile.h"

#include <commctrl.h>
#include <commdlg.h>

#include <sstream>

namespace {

// The file dialogs' filter: "Name|pattern|...||" with its bars as zeros.
std::wstring Filter()
{
    std::wstring strFilter = LoadText(IDS_SCHEDULE_FILTER);
    for (wchar_t& c : strFilter)
        if (c == L'|')
            c = L'\0';
    return strFilter;
}

std::wstring ErrorText(int nCause, const std::wstring& strPath)
{
    UINT nID = IDS_FILE_NONE + static_cast<UINT>(nCause);
    if (nCause == WinScheduleFile::kTooLarge)
        nID = IDS_TOO_LARGE;
    else if (nCause == WinScheduleFile::kIsFolder)
        nID = IDS_IS_FOLDER;
    else if (nCause == WinScheduleFile::kNotRegular)
        nID = IDS_NOT_REGULAR;
    return Arg(LoadText(nID), {strPath});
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
    wchar_t szPath[MAX_PATH * 4] = L"myalarm.dzm";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = strFilter.c_str();
    ofn.lpstrFile = szPath;
    ofn.nMaxFile = MAX_PATH * 4;
    ofn.lpstrDefExt = L"dzm";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetSaveFileNameW(&ofn))
        return false;
    std::ostringstream out;
    int nCause = WriteSchedule(out, m_editor.Week()) ? 0 : 1;
    if (nCause == 0)
        nCause = WinScheduleFile::Write(szPath, out.str());
    if (nCause != 0) {
        Show(ErrorText(nCause, szPath), MB_ICONSTOP);
        return false;
    }
    m_weekForm.MarkSaved();
    m_strScheduleFile = szPath;
    return true;
}

void CWinWakeDlg::OnLoad()
{
    const std::wstring strFilter = Filter();
    wchar_t szPath[MAX_PATH * 4] = L"";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = strFilter.c_str();
    ofn.lpstrFile = szPath;
    ofn.nMaxFile = MAX_PATH * 4;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (GetOpenFileNameW(&ofn))
        LoadSchedule(szPath);
}

void CWinWakeDlg::LoadSchedule(const std::wstring& strPath)
{
    int nCause = 0;
    bool bBadValue = false;
    const std::wstring strError = LoadScheduleQuietly(strPath, nCause, bBadValue);
    if (!strError.empty())
        Show(strError, MB_ICONSTOP);
}

std::wstring CWinWakeDlg::LoadScheduleQuietly(const std::wstring& strPath, int& nCause, bool& bBadValue)
{
    std::string data;
    bBadValue = false;
    if ((nCause = WinScheduleFile::Read(strPath, data)) != 0)
        return ErrorText(nCause, strPath);
    // Read into a copy: a file that fails leaves the week as it was.
    CWeek week = m_editor.Week();
    std::istringstream in(data);
    CScheduleFault fault;
    const CTime now = m_services.clock.Now();
    if (!ReadSchedule(in, week, now, &fault)) {
        nCause = 1;
        bBadValue = fault.nLine != 0;
        return bBadValue ? FaultText(fault, strPath) : ErrorText(1, strPath);
    }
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

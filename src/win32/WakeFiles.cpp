// The main window's schedule files: Save As and Load of a .dzm file.
#include "WakeWnd.h"

#include "WinResource.h"
#include "WinText.h"
#include "alarm/Clock.h"
#include "alarm/FileDialog.h"
#include "alarm/ScheduleStore.h"
#include "platform/WideText.h"
#include "schedule/ScheduleFile.h"

#include <commctrl.h>

namespace {

// The message's ID is the first fault string plus the field's number, so the string table must
// follow the order of the field enumeration. Only the file's name is shown: "C:\a\week.dzm"
// becomes "week.dzm".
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
    // The form goes into the week first, as the week is what gets written; if that fails, no file
    // dialog appears.
    if (!m_weekForm.Store())
        return false;
    const std::optional<std::string> path = m_services.fileDialog.Save(WideToUtf8(LoadText(IDS_SCHEDULE_FILTER)),
                                                                       "myalarm.dzm", "dzm");
    if (!path)
        return false;
    // A line break in a media path would shift every line after it.
    const EStoreCause cause = m_services.scheduleStore.Save(*path, m_editor.Week());
    if (cause != EStoreCause::None) {
        Show(StoreFaultText(cause, Utf8ToWide(*path)), MB_ICONSTOP);
        return false;
    }
    // Reached only after a successful write, so a cancelled or failed save neither marks the week
    // saved nor changes the file's name.
    m_weekForm.MarkSaved();
    m_strScheduleFile = Utf8ToWide(*path);
    return true;
}

void CWinWakeDlg::OnLoad()
{
    if (const std::optional<std::string> path = m_services.fileDialog.Open(WideToUtf8(LoadText(IDS_SCHEDULE_FILTER))))
        LoadSchedule(Utf8ToWide(*path));
}

void CWinWakeDlg::LoadSchedule(const std::wstring& strPath)
{
    EStoreCause cause = EStoreCause::None;
    const std::wstring strError = LoadScheduleQuietly(strPath, cause);
    if (!strError.empty())
        Show(strError, MB_ICONSTOP);
}

// Returns the message instead of showing it, and an empty string on success; LoadSchedule is the
// variant that shows it.
std::wstring CWinWakeDlg::LoadScheduleQuietly(const std::wstring& strPath, EStoreCause& cause)
{
    // Read into a copy: a file that fails leaves the week as it was.
    CWeek week = m_editor.Week();
    const CStoreFault fault = m_services.scheduleStore.Load(WideToUtf8(strPath), week, m_services.clock.Now());
    // The assignment sets the caller's cause on success too. BadValue alone takes its text from
    // the fault's field, line and value.
    if ((cause = fault.cause) != EStoreCause::None)
        return cause == EStoreCause::BadValue ? FaultText(fault.value, strPath) : StoreFaultText(cause, strPath);
    UseKeptWeek(week, strPath);
    return {};
}

void CWinWakeDlg::UseKeptWeek(const CWeek& week, const std::wstring& strPath)
{
    // The editor takes the week first, because the tab is then set from its current day. Setting
    // the tab by code sends no change notification, so ShowDay is called here.
    m_editor.Load(week, m_services.clock.Now());
    TabCtrl_SetCurSel(Item(IDC_DAY_TAB), m_editor.CurrentDay());
    m_weekForm.ShowDay();
    m_weekForm.MarkSaved();
    m_strScheduleFile = strPath;
}

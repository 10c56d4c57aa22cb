// How the Windows program starts: its command line read by the engine's
// rules, the start applied to the main window by the engine's start rules,
// and the armed week kept for the next start.
#include "WakeStart.h"

#include "WakeWnd.h"
#include "WinResource.h"
#include "WinText.h"
#include "alarm/Clock.h"
#include "alarm/StartArguments.h"
#include "alarm/WeekKeeper.h"
#include "platform/WideText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The help, laid out as the Linux program's: "Usage: ..." and two tables.
std::wstring HelpText(const std::wstring& strProgram)
{
    const std::pair<std::wstring, UINT> options[] = {
        {L"-h, --help", IDS_HELP_HELP},
        {L"-v, --version", IDS_HELP_VERSION},
        {L"--run", IDS_HELP_RUN},
        {L"--minimized", IDS_HELP_MINIMIZED},
    };
    const std::pair<std::wstring, UINT> file{L"FILE.dzm", IDS_HELP_FILE};
    std::size_t nWidth = file.first.size();
    for (const auto& entry : options)
        nWidth = std::max(nWidth, entry.first.size());
    const auto row = [&](const std::pair<std::wstring, UINT>& entry) {
        return L"  " + entry.first + std::wstring(nWidth - entry.first.size(), L' ') + L"  " + LoadText(entry.second)
               + L"\n";
    };
    std::wstring strHelp = Arg(LoadText(IDS_USAGE), {strProgram}) + L"\n" + LoadText(IDS_ABOUT_PROGRAM) + L"\n\n"
                           + LoadText(IDS_OPTIONS) + L"\n";
    for (const auto& entry : options)
        strHelp += row(entry);
    return strHelp + L"\n" + LoadText(IDS_ARGUMENTS) + L"\n" + row(file);
}

// The path made full against the folder; as given when it cannot be.
std::wstring FullPath(const std::wstring& strName, const std::wstring& strFolder)
{
    const bool bRelative = !(strName.size() >= 2
                             && (strName[1] == L':' || (strName[0] == L'\\' && strName[1] == L'\\')));
    std::wstring strPath = strName;
    if (bRelative && !strFolder.empty()) {
        if (!strName.empty() && (strName[0] == L'\\' || strName[0] == L'/'))
            strPath = strFolder.substr(0, 2) + strName; // the folder's drive
        else
            strPath = strFolder + (strFolder.back() == L'\\' ? L"" : L"\\") + strName;
    }
    std::wstring strFull(MAX_PATH * 4, L'\0');
    const DWORD nSize = GetFullPathNameW(strPath.c_str(), static_cast<DWORD>(strFull.size()), strFull.data(), nullptr);
    if (nSize == 0 || nSize >= strFull.size())
        return strPath;
    strFull.resize(nSize);
    return strFull;
}

// Why a schedule file could not be read, in a word or two.
std::wstring CauseWords(EStoreCause cause)
{
    switch (cause) {
    case EStoreCause::NotFound: return LoadText(IDS_CAUSE_NOT_FOUND);
    case EStoreCause::AccessDenied: return LoadText(IDS_CAUSE_ACCESS_DENIED);
    case EStoreCause::TooLarge: return LoadText(IDS_CAUSE_TOO_LARGE);
    case EStoreCause::IsFolder: return LoadText(IDS_CAUSE_FOLDER);
    case EStoreCause::NotRegular: return LoadText(IDS_CAUSE_NOT_REGULAR);
    case EStoreCause::BadValue: return LoadText(IDS_CAUSE_BAD_VALUE);
    case EStoreCause::Empty: return LoadText(IDS_CAUSE_EMPTY);
    case EStoreCause::NotSchedule: return LoadText(IDS_CAUSE_NOT_SCHEDULE);
    default: return LoadText(IDS_CAUSE_UNREADABLE);
    }
}

} // namespace

CWinStart ReadCommandLine(const CCommandLine& command)
{
    std::vector<std::string> args = command.args;
    std::wstring strProgram = L"dozemark.exe";
    if (!args.empty()) {
        strProgram = Utf8ToWide(args.front());
        args.erase(args.begin());
    }
    strProgram = strProgram.substr(strProgram.find_last_of(L"\\/") + 1);

    const CStartArguments start = ParseStartArguments(args);
    CWinStart winStart;
    const auto stop = [&](int nStatus, const std::wstring& strMessage) {
        winStart.bExit = true;
        winStart.nExitStatus = nStatus;
        winStart.strMessage = strMessage;
        return winStart;
    };
    const auto fail = [&](const std::wstring& strError) { return stop(1, strError + L"\n\n" + HelpText(strProgram)); };
    switch (start.m_action) {
    case CStartArguments::EAction::UnknownOption: {
        if (start.m_unknown.size() == 1)
            return fail(Arg(LoadText(IDS_UNKNOWN_OPTION), {Utf8ToWide(start.m_unknown.front())}));
        std::wstring strTyped;
        for (const std::string& strOption : start.m_unknown)
            strTyped += (strTyped.empty() ? L"'" : L", '") + Utf8ToWide(strOption) + L"'";
        return fail(Arg(LoadText(IDS_UNKNOWN_OPTIONS), {strTyped}));
    }
    case CStartArguments::EAction::OptionValue:
        return fail(Arg(LoadText(IDS_OPTION_VALUE), {Utf8ToWide(start.m_strOption)}));
    case CStartArguments::EAction::Help: return stop(0, HelpText(strProgram));
    case CStartArguments::EAction::Version:
        return stop(0, Arg(LoadText(IDS_VERSION), {Utf8ToWide(DOZEMARK_VERSION)}) + L"\n");
    case CStartArguments::EAction::TooManyFiles:
        return fail(Arg(LoadText(IDS_TOO_MANY_FILES), {std::to_wstring(start.m_nFiles)}));
    case CStartArguments::EAction::Start: break;
    }
    winStart.request.bRun = start.m_bRun;
    winStart.request.bMinimized = start.m_bMinimized;
    if (!start.m_strFile.empty())
        winStart.request.strFile = WideToUtf8(FullPath(Utf8ToWide(start.m_strFile), Utf8ToWide(command.strFolder)));
    return winStart;
}

// The main window as the start rules see it.
class CWinStartWindow : public CStartWindow {
public:
    explicit CWinStartWindow(CWinWakeDlg& dlg) : m_dlg(dlg) {}

    void ShowAtStart() override
    {
        ShowWindow(m_dlg.m_hWnd, SW_SHOW);
        SetForegroundWindow(m_dlg.m_hWnd);
    }
    void StartMinimized() override { m_dlg.StartMinimized(); }
    void BringToFront() override { m_dlg.OnTrayRestore(); }
    bool LoadQuietly(const std::string& strFile) override
    {
        m_strFile = Utf8ToWide(strFile);
        m_strError = m_dlg.LoadScheduleQuietly(m_strFile, m_cause);
        return m_strError.empty();
    }
    void UseKeptWeek(const CKeptWeek& kept, const std::string& strFile) override
    {
        m_dlg.UseKeptWeek(kept.m_week, Utf8ToWide(strFile));
    }
    bool IsArmed() override { return m_dlg.m_run.IsArmedOrRinging(); }
    void Arm() override { m_dlg.OnRun(); }
    void NotifyAtStart(EStartNotice notice, CTime keptAt) override
    {
        const std::wstring strName = m_strFile.substr(m_strFile.find_last_of(L"\\/:") + 1);
        std::wstring strText = m_strError;
        if (notice == EStartNotice::ArmedFromCopy)
            strText = Arg(LoadText(IDS_ARMED_FROM_COPY),
                          {strName, CauseWords(m_cause), CWinTimeText(false).Date(keptAt)});
        else if (notice == EStartNotice::NothingArmed)
            strText = Arg(LoadText(IDS_NOTHING_ARMED), {strName, CauseWords(m_cause)});
        m_dlg.NotifyAtStart(strText);
    }
    void ShowLoadErrorAfterArming() override { m_dlg.PostMessageBox(m_strError); }
    void ReportMissed(CTime moment) override { m_dlg.m_run.ReportMissed(moment); }

private:
    CWinWakeDlg& m_dlg;
    std::wstring m_strFile;
    std::wstring m_strError;
    EStoreCause m_cause = EStoreCause::None;
};

void CWinWakeDlg::Start(const CStartRequest& request, bool bAtStart)
{
    CWinStartWindow window(*this);
    ApplyStart(window, m_services.weekKeeper, request, bAtStart, m_services.clock.Now());
}

void CWinWakeDlg::StartMinimized()
{
    // Into the tray where there is one. At login the shell's notification
    // area may come up after the program: the window waits for it hidden,
    // trying once a second, then stays minimised on the task bar.
    ShowTrayIcon();
    if (m_bInTray) {
        ShowWindow(m_hWnd, SW_HIDE);
        return;
    }
    m_nTrayTries = kTrayTries;
    SetTimer(m_hWnd, kTrayRetryTimer, 1000, nullptr);
}

void CWinWakeDlg::RetryTrayIcon()
{
    // A window brought up meanwhile needs no icon.
    if (!IsWindowVisible(m_hWnd))
        ShowTrayIcon();
    if (!m_bInTray && --m_nTrayTries > 0 && !IsWindowVisible(m_hWnd))
        return;
    KillTimer(m_hWnd, kTrayRetryTimer);
    if (!m_bInTray && !IsWindowVisible(m_hWnd))
        ShowWindow(m_hWnd, SW_SHOWMINNOACTIVE);
}

void CWinWakeDlg::NotifyAtStart(const std::wstring& strText)
{
    // In the tray a balloon says it; a window in sight has its box.
    if (m_bInTray)
        Balloon(L"Dozemark", strText);
    else
        PostMessageBox(strText);
}

void CWinWakeDlg::PostMessageBox(const std::wstring& strText)
{
    m_pendingBoxes.push_back(strText);
    PostMessageW(m_hWnd, WM_STARTBOX, 0, 0);
}

void CWinWakeDlg::OnStartBox()
{
    // One box after the other: a box's own message loop takes the next post.
    if (std::exchange(m_bStartBoxShown, true))
        return;
    while (!m_pendingBoxes.empty()) {
        const std::wstring strText = m_pendingBoxes.front();
        m_pendingBoxes.erase(m_pendingBoxes.begin());
        Show(strText, MB_ICONSTOP);
    }
    m_bStartBoxShown = false;
}

void CWinWakeDlg::KeepArmedCopy(std::optional<CTime> armedFor)
{
    // Start-up with --run arms this copy when the file cannot be read then,
    // and says an alarm it was still armed for has been missed.
    m_keptFor = armedFor;
    const EStoreCause cause = m_services.weekKeeper.Keep(m_editor.Week(), WideToUtf8(m_strScheduleFile),
                                                         m_services.clock.Now(), armedFor);
    if (cause != EStoreCause::None && !std::exchange(m_bKeepTroubleSaid, true)) {
        PostMessageBox(Arg(LoadText(IDS_NOT_KEPT), {StoreFaultText(cause, Utf8ToWide(m_services.weekKeeper.Path()))}));
    }
}

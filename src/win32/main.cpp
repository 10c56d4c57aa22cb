// Start-up of the Windows program: its command line, one instance per
// session, the machine's services, the main window, and the message loop
// that runs until the window ends.
#include "WakeStart.h"
#include "WakeWnd.h"

#include "WinResource.h"
#include "WinText.h"
#include "alarm/TestSettings.h"
#include "platform/BalloonNotifier.h"
#include "platform/WinTimeZone.h"
#include "platform/IniSettings.h"
#include "platform/RunKeyAutostart.h"
#include "platform/SessionInstance.h"
#include "platform/ShellNotificationArea.h"
#include "platform/ShellOpener.h"
#include "platform/WaitableAlarmTimer.h"
#include "platform/WaveOutToneOutput.h"
#include "platform/WinCdDrives.h"
#include "platform/WinClock.h"
#include "platform/WinFileDialog.h"
#include "platform/WinKeptWeek.h"
#include "platform/WinLoop.h"
#include "platform/WinMessageBox.h"
#include "platform/WinScheduleFile.h"
#include "platform/WinTimerSource.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

namespace {

// The full path of this program, which the login entry starts.
std::wstring ProgramPath()
{
    std::wstring strPath(MAX_PATH, L'\0');
    for (;;) {
        const DWORD nLength = GetModuleFileNameW(nullptr, strPath.data(), static_cast<DWORD>(strPath.size()));
        if (nLength < strPath.size()) {
            strPath.resize(nLength);
            return strPath;
        }
        strPath.resize(strPath.size() * 2);
    }
}

// How long a later start waits for the running one to take its command line.
constexpr int kHandOverWaitMs = 5000;

// Tells a debugger that the message loop could not take a message; a
// failure again at once waits a little, so that a loop that keeps failing
// does not take the processor from the rest.
void ReportLoopError(BOOL nResult, DWORD nError)
{
    static ULONGLONG nLastMs = 0;
    const ULONGLONG nNowMs = GetTickCount64();
    if (nNowMs - nLastMs < 100)
        Sleep(10);
    nLastMs = nNowMs;
    const std::wstring strText = L"Dozemark: GetMessage failed (" + std::to_wstring(nResult) + L", error "
                                 + std::to_wstring(nError) + L"); the message loop goes on.\n";
    OutputDebugStringW(strText.c_str());
}

// Runs the window on the machine's services until it ends: the exit status.
int Run(HINSTANCE hInstance, const CStartRequest& request, COneInstance& instance)
{
    const std::int64_t nClockOffset = TestSettingsFromEnvironment().nClockOffsetSeconds;
    // Each throws when Windows gives it no window, timer or thread.
    std::unique_ptr<CWinLoop> pLoop;
    std::unique_ptr<CWaitableAlarmTimer> pAlarmTimer;
    std::unique_ptr<CWinTimerSource> pTimers;
    try {
        pLoop = std::make_unique<CWinLoop>();
        pAlarmTimer = std::make_unique<CWaitableAlarmTimer>(*pLoop, nClockOffset);
        pTimers = std::make_unique<CWinTimerSource>(*pLoop);
    } catch (const std::system_error&) {
        MessageBoxW(nullptr, LoadText(IDS_TIMER_FAILED).c_str(), L"Dozemark", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    CWinClock clock(nClockOffset);
    CWaveOutToneOutput toneOutput;
    CShellOpener opener(*pLoop);
    CIniSettings settings;
    CRunKeyAutostart autostart(ProgramPath());
    CWinKeptWeek weekKeeper;
    CWinScheduleFile scheduleStore;
    CWinCdDrives cdDrives;
    CWinMessageBox messageBox;
    CWinFileDialog fileDialog;
    CShellNotificationArea notificationArea;
    CBalloonNotifier notifier;
    CWinTimeZone timeZone;

    CWinWakeDlg dlg(hInstance,
                    {clock, *pAlarmTimer, *pTimers, toneOutput, opener, messageBox, fileDialog, notificationArea,
                     notifier, settings, autostart, weekKeeper, scheduleStore, instance, cdDrives, timeZone});
    // Boxes, choosers and balloons belong to the window, from its making on.
    const auto window = [&dlg] { return dlg.Hwnd(); };
    messageBox.SetOwner(window);
    fileDialog.SetOwner(window);
    notifier.SetIcon(window, IDR_MAINFRAME);
    if (!dlg.Create()) {
        MessageBoxW(nullptr, LoadText(IDS_WINDOW_FAILED).c_str(), L"Dozemark", MB_OK | MB_ICONSTOP);
        return 1;
    }
    // A later start's command line is applied as the first start's is.
    instance.SetReceiver([&dlg](const CCommandLine& later) {
        const CWinStart start = ReadCommandLine(later);
        if (!start.bExit)
            dlg.Start(start.request, false);
    });
    dlg.Start(request, true);
    // Only WM_QUIT ends the loop. GetMessage fails when it cannot take a
    // message, such as one sent with more data than it can copy: with -1,
    // or under Wine with the failure's negative status. That message is
    // lost, the armed alarm is not.
    MSG msg{};
    for (;;) {
        const BOOL nGot = GetMessageW(&msg, nullptr, 0, 0);
        if (nGot == 0)
            break;
        if (nGot < 0) {
            ReportLoopError(nGot, GetLastError());
            continue;
        }
        if (!dlg.PreTranslateMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    instance.SetReceiver({});
    return static_cast<int>(msg.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int)
{
    // An empty CD drive fails quietly instead of asking for a disc.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS
                                                             | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // The shell's openings want a single-threaded apartment.
    const HRESULT hrCom = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    // Help, version and a bad command line are answered in a box.
    const CCommandLine command = CurrentCommandLine();
    const CWinStart start = ReadCommandLine(command);
    if (start.bExit) {
        MessageBoxW(nullptr, start.strMessage.c_str(), L"Dozemark",
                    MB_OK | (start.nExitStatus == 0 ? MB_ICONINFORMATION : MB_ICONSTOP));
        return start.nExitStatus;
    }
    // One Dozemark per session: a later start hands its command line to the
    // running one. A running one that does not answer may still ring: taking
    // its place would make two alarms.
    CSessionInstance instance;
    switch (instance.Claim(command, kHandOverWaitMs)) {
    case COneInstance::EClaim::First:
    case COneInstance::EClaim::Unknown: break;
    case COneInstance::EClaim::HandedOver: return 0;
    case COneInstance::EClaim::NoAnswer:
        MessageBoxW(nullptr,
                    Arg(LoadText(IDS_NOT_TAKEN),
                        {Arg(LoadText(IDS_NO_ANSWER_IN), {std::to_wstring(kHandOverWaitMs / 1000)})})
                        .c_str(),
                    L"Dozemark", MB_OK | MB_ICONSTOP);
        return 1;
    }

    const int nExit = Run(hInstance, start.request, instance);
    if (SUCCEEDED(hrCom))
        CoUninitialize();
    return nExit;
}

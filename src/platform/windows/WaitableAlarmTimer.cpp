#include "platform/WaitableAlarmTimer.h"

#include "WallClock.h"
#include "WinHandle.h"
#include "platform/WinLoop.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

// The waitable timer and the thread that waits for it until told to stop.
struct CAlarmWaiter {
    CWinHandle m_timer;
    CWinHandle m_stop;
    std::thread m_thread;

    explicit CAlarmWaiter(std::function<void()> onSignal)
    {
        bool bPrecise = false;
        m_timer = MakeWaitableTimer(true, bPrecise);
        m_stop = MakeEvent();
        m_thread = std::thread([this, onSignal = std::move(onSignal)] {
            const HANDLE handles[] = {m_stop.Get(), m_timer.Get()};
            while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
                onSignal();
        });
    }

    ~CAlarmWaiter()
    {
        SetEvent(m_stop.Get());
        m_thread.join();
    }
};

namespace {

const wchar_t kClockWatchClass[] = L"DozemarkClockWatch";

} // namespace

CWaitableAlarmTimer::CWaitableAlarmTimer(CWinLoop& loop, std::int64_t nOffsetSeconds)
    : m_nOffsetSeconds(nOffsetSeconds), m_pAlive(std::make_shared<char>())
{
    m_pWaiter = std::make_unique<CAlarmWaiter>(
        [post = loop.Poster(), pAlive = std::weak_ptr<char>(m_pAlive), this] {
            post([pAlive, this] {
                if (!pAlive.expired())
                    OnSignal();
            });
        });

    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ClockWatchProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClockWatchClass;
        RegisterClassExW(&windowClass);
    });
    // Top-level, since a message-only window hears no broadcast; never shown.
    m_hClockWatch = CreateWindowExW(WS_EX_TOOLWINDOW, kClockWatchClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    if (!m_hClockWatch)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    SetWindowLongPtrW(m_hClockWatch, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CWaitableAlarmTimer::~CWaitableAlarmTimer()
{
    DestroyWindow(m_hClockWatch);
    m_pAlive.reset();
    m_pWaiter.reset();
}

LRESULT CALLBACK CWaitableAlarmTimer::ClockWatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pThis = reinterpret_cast<CWaitableAlarmTimer*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (uMsg == WM_TIMECHANGE && pThis) {
        pThis->OnTimeChange();
        return 0;
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

void CWaitableAlarmTimer::Arm(CTime moment)
{
    m_moment = moment;
    m_bArmed = true;
    SetTimer();
}

void CWaitableAlarmTimer::Disarm()
{
    m_bArmed = false;
    CancelWaitableTimer(m_pWaiter->m_timer.Get());
}

bool CWaitableAlarmTimer::IsArmed() const
{
    return m_bArmed;
}

void CWaitableAlarmTimer::OnTimeChange()
{
    if (!m_bArmed)
        return;
    SetTimer();
    ReportClockChanged();
}

std::int64_t CWaitableAlarmTimer::DueTicks() const
{
    // A due time of 0 or less would count from now; the real clock's moment
    // stops short of that, long past either way.
    const std::int64_t nSeconds = m_moment.GetTime() - m_nOffsetSeconds;
    return std::max<std::int64_t>(nSeconds * kTicksPerSecond + kUnixEpochTicks, 1);
}

void CWaitableAlarmTimer::SetTimer()
{
    // Setting it drops a firing not yet waited for; a moment already past
    // fires at once.
    LARGE_INTEGER due{};
    due.QuadPart = DueTicks();
    const HANDLE hTimer = m_pWaiter->m_timer.Get();
    // Windows that cannot wake the computer still keep the moment.
    if (SetWaitableTimer(hTimer, &due, 0, nullptr, nullptr, TRUE) == FALSE)
        SetWaitableTimer(hTimer, &due, 0, nullptr, nullptr, FALSE);
}

void CWaitableAlarmTimer::OnSignal()
{
    if (!m_bArmed)
        return;
    if (WallClockTicks() < DueTicks()) {
        SetTimer();
        return;
    }
    m_bArmed = false;
    ReportFired();
}

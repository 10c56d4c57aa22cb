/*
 * Makes the events and waitable timers that CWinHandle owns, turning a refusal by Windows into an
 * exception. For a timer it tries high resolution first and falls back to a plain one when that
 * cannot be made or fails the absolute-time trial.
 */
#include "WinHandle.h"

#include <system_error>

namespace {

// Not declared by every SDK's headers yet.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

[[noreturn]] void ThrowLastError(const char* pszWhat)
{
    // Reads the thread's last error, so it must run before another Windows call can replace it.
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), pszWhat);
}

// Whether the timer takes an absolute due time (a year from now) with resume
// on; left unset either way.
bool TakesAbsoluteTime(HANDLE hTimer)
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER due{};
    due.LowPart = now.dwLowDateTime;
    due.HighPart = static_cast<LONG>(now.dwHighDateTime);
    // File times count 100 ns, so a day is 86400 * 10,000,000 ticks. The sum stays positive, which
    // marks the due time as absolute.
    due.QuadPart += 365LL * 86400 * 10'000'000;
    const bool bTaken = SetWaitableTimer(hTimer, &due, 0, nullptr, nullptr, TRUE) != FALSE;
    CancelWaitableTimer(hTimer);
    return bTaken;
}

} // namespace

CWinHandle MakeEvent()
{
    CWinHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!event)
        ThrowLastError("CreateEventW");
    return event;
}

CWinHandle MakeWaitableTimer(bool bAbsolute, bool& bPrecise)
{
    CWinHandle precise(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                              TIMER_ALL_ACCESS));
    bPrecise = precise && (!bAbsolute || TakesAbsoluteTime(precise.Get()));
    if (bPrecise)
        return precise;
    CWinHandle plain(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
    if (!plain)
        ThrowLastError("CreateWaitableTimerExW");
    return plain;
}

#include "platform/WaitableAlarmTimer.h"

#include "BroadcastWatch.h"
#include "WallClock.h"
#include "WinHandle.h"
#include "platform/WinLoop.h"

#include <algorithm>
#include <functional>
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


CWaitableAlarmTimer::CWaitableAlarmTimer(CWinLoop& loop, std::int64_t nOffsetSeconds)
    : m_nOffsetSeconds(nOffsetSeconds), m_pAlive(std::make_shared<char>())
{
    m_pWaiter = std::make_unique<CAlarmWaiter>([post = loop.Poster(), pAlive = std::weak_ptr<char>(m_pAlive), this] {
        post([pAlive, this] {
            if (!pAlive.expired())
                OnSignal();
        });
    });

    m_pClockWatch = std::make_unique<CBroadcastWatch>(WM_TIMECHANGE, [this] { OnTimeChange(); });
}

CWaitableAlarmTimer::~CWaitableAlarmTimer()
{
    m_pClockWatch.reset();
    m_pAlive.reset();
    m_pWaiter.reset();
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

#include "platform/WinTimerSource.h"

#include "WinHandle.h"
#include "platform/WinLoop.h"

#include <timeapi.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Waitable timers count in 100 ns.
using Ticks = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;

// What the loop keeps of one timer. m_nStart counts its starts and stops, so
// that a timeout posted for an earlier start is known as such.
struct CTimerState {
    std::function<void()> m_onTimeout;
    unsigned m_nStart = 0;
    bool m_bActive = false;
};

// One wait the thread keeps: whose, and for which start.
struct CWait {
    const CTimerState* m_pKey = nullptr;
    std::weak_ptr<CTimerState> m_pState;
    unsigned m_nStart = 0;
};

} // namespace

// The waits, ordered by their end, and the thread that posts their timeouts.
struct CTimerThread {
    std::mutex m_mutex;
    std::multimap<Clock::time_point, CWait> m_waits;
    bool m_bStop = false;
    CWinHandle m_wake = MakeEvent();
    CWinHandle m_timer;
    bool m_bPrecise = false;
    CWinLoop::CPoster m_post;
    std::thread m_thread;

    explicit CTimerThread(const CWinLoop& loop) : m_post(loop.Poster())
    {
        m_timer = MakeWaitableTimer(false, m_bPrecise);
        m_thread = std::thread([this] { Run(); });
    }

    ~CTimerThread()
    {
        {
            std::lock_guard lock(m_mutex);
            m_bStop = true;
        }
        SetEvent(m_wake.Get());
        m_thread.join();
    }

    // Drops the waits of the timer; under the lock.
    void Drop(const CTimerState* pKey)
    {
        std::erase_if(m_waits, [pKey](const auto& wait) { return wait.second.m_pKey == pKey; });
    }

    void Add(Clock::time_point end, const std::shared_ptr<CTimerState>& pState)
    {
        {
            std::lock_guard lock(m_mutex);
            Drop(pState.get());
            m_waits.emplace(end, CWait{pState.get(), pState, pState->m_nStart});
        }
        SetEvent(m_wake.Get());
    }

    void Remove(const CTimerState* pKey)
    {
        std::lock_guard lock(m_mutex);
        Drop(pKey);
    }

    // Posts the waits that are over, then sleeps until the next ends or a
    // wait is added.
    void Run()
    {
        // Woken for a timeout, the thread goes ahead of busy work at once.
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
        bool bFineResolution = false;
        std::unique_lock lock(m_mutex);
        while (!m_bStop) {
            const Clock::time_point now = Clock::now();
            std::vector<CWait> over;
            while (!m_waits.empty() && m_waits.begin()->first <= now) {
                over.push_back(m_waits.begin()->second);
                m_waits.erase(m_waits.begin());
            }
            const bool bWaiting = !m_waits.empty();
            const Clock::duration untilNext = bWaiting ? m_waits.begin()->first - now : Clock::duration();
            lock.unlock();

            for (const CWait& wait : over)
                m_post([pState = wait.m_pState, nStart = wait.m_nStart] { TimeOut(pState, nStart); });
            if (!m_bPrecise && bWaiting != bFineResolution) {
                bFineResolution = bWaiting;
                if (bFineResolution)
                    timeBeginPeriod(1);
                else
                    timeEndPeriod(1);
            }
            if (bWaiting) {
                // Relative, in 100 ns units, rounded up so as never to end early.
                LARGE_INTEGER due{};
                due.QuadPart = -std::chrono::ceil<Ticks>(untilNext).count();
                SetWaitableTimer(m_timer.Get(), &due, 0, nullptr, nullptr, FALSE);
            }
            const HANDLE handles[] = {m_wake.Get(), m_timer.Get()};
            WaitForMultipleObjects(bWaiting ? 2 : 1, handles, FALSE, INFINITE);
            lock.lock();
        }
        if (bFineResolution)
            timeEndPeriod(1);
    }

    // From the loop: runs the handler if the timer still waits for that start.
    static void TimeOut(const std::weak_ptr<CTimerState>& pWeak, unsigned nStart)
    {
        const std::shared_ptr<CTimerState> pState = pWeak.lock();
        if (!pState || !pState->m_bActive || pState->m_nStart != nStart)
            return;
        pState->m_bActive = false;
        // A copy, and pState keeps the state, so the handler may destroy the timer.
        if (const auto onTimeout = pState->m_onTimeout)
            onTimeout();
    }
};

namespace {

class CWinOneShotTimer : public COneShotTimer {
public:
    CWinOneShotTimer(std::shared_ptr<CTimerThread> pThread, std::function<void()> onTimeout)
        : m_pThread(std::move(pThread)), m_pState(std::make_shared<CTimerState>())
    {
        m_pState->m_onTimeout = std::move(onTimeout);
    }

    ~CWinOneShotTimer() override { m_pThread->Remove(m_pState.get()); }

    void Start(int nMs) override
    {
        ++m_pState->m_nStart;
        m_pState->m_bActive = true;
        m_pThread->Add(Clock::now() + std::chrono::milliseconds(std::max(nMs, 0)), m_pState);
    }

    void Stop() override
    {
        ++m_pState->m_nStart;
        m_pState->m_bActive = false;
        m_pThread->Remove(m_pState.get());
    }

    bool IsActive() const override { return m_pState->m_bActive; }

private:
    std::shared_ptr<CTimerThread> m_pThread;
    std::shared_ptr<CTimerState> m_pState;
};

} // namespace

CWinTimerSource::CWinTimerSource(CWinLoop& loop) : m_pThread(std::make_shared<CTimerThread>(loop)) {}

CWinTimerSource::~CWinTimerSource()
{
    // Timers left behind keep the waits, but the thread ends.
    std::lock_guard lock(m_pThread->m_mutex);
    m_pThread->m_bStop = true;
    SetEvent(m_pThread->m_wake.Get());
}

std::unique_ptr<COneShotTimer> CWinTimerSource::Make(std::function<void()> onTimeout)
{
    return std::make_unique<CWinOneShotTimer>(m_pThread, std::move(onTimeout));
}

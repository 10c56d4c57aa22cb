#pragma once

#include "alarm/OneShotTimer.h"

#include <memory>

class CWinLoop;
struct CTimerThread;

// One-shot timers on one thread of the source's own, which sleeps on a
// waitable timer until the earliest wait is over and posts each timeout to
// the loop. The timer is of high resolution where Windows has them; where
// not, the thread raises the system's timer resolution to 1 ms while any
// wait runs. So a timeout comes within a millisecond or so, never before its
// time, and the handler runs from the loop. A timer stopped or started anew
// before its timeout ran never runs that timeout. Timers left after the
// source has gone never time out.
class CWinTimerSource : public CTimerSource {
public:
    // Throws std::system_error when Windows gives no timer or thread.
    explicit CWinTimerSource(CWinLoop& loop);
    ~CWinTimerSource() override;
    CWinTimerSource(const CWinTimerSource&) = delete;
    CWinTimerSource& operator=(const CWinTimerSource&) = delete;

    std::unique_ptr<COneShotTimer> Make(std::function<void()> onTimeout) override;

private:
    std::shared_ptr<CTimerThread> m_pThread;
};

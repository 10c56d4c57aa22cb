#pragma once

#include "alarm/AlarmTimer.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class CBroadcastWatch;
class CWinLoop;
struct CAlarmWaiter;

// The alarm timer on a waitable timer set for an absolute moment of the wall
// clock, which Windows keeps on that moment when the clock is set, and with
// resume on, so that it wakes a sleeping computer. It is of high resolution
// where Windows has that for absolute moments. A thread of its own waits for
// it and posts each firing to the loop; there it counts only once the wall
// clock has reached the moment, so a firing that comes a little early, or
// for a moment since replaced, sets the timer again instead.
// Moments are on the wall clock shifted by nOffsetSeconds, as CWinClock with
// the same offset reads it: the real clock is armed at moment - offset.
// A hidden window of its own on the loop's thread hears WM_TIMECHANGE, which
// Windows sends to every top-level window when the clock is set: while
// armed, the timer is set again for the same moment on the clock as it now
// reads, and the clock change is reported; a moment now past fires right
// after, from the loop.
class CWaitableAlarmTimer : public CAlarmTimer {
public:
    // On the loop's thread. Throws std::system_error when Windows gives no
    // timer, thread or window.
    explicit CWaitableAlarmTimer(CWinLoop& loop, std::int64_t nOffsetSeconds = 0);
    ~CWaitableAlarmTimer() override;
    CWaitableAlarmTimer(const CWaitableAlarmTimer&) = delete;
    CWaitableAlarmTimer& operator=(const CWaitableAlarmTimer&) = delete;

    void Arm(CTime moment) override;
    void Disarm() override;
    bool IsArmed() const override;

private:
    void OnTimeChange();
    // The armed moment on the real clock, in ticks of 100 ns since 1601.
    std::int64_t DueTicks() const;
    void SetTimer();
    // From the loop: the waiting thread saw the timer fire.
    void OnSignal();

    std::int64_t m_nOffsetSeconds;
    bool m_bArmed = false;
    CTime m_moment;
    // Posts from the waiting thread are dropped once this is gone.
    std::shared_ptr<char> m_pAlive;
    std::unique_ptr<CAlarmWaiter> m_pWaiter;
    std::unique_ptr<CBroadcastWatch> m_pClockWatch;
};

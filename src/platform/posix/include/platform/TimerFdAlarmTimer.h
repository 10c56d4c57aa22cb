#pragma once

#include "alarm/AlarmTimer.h"

#include <QSocketNotifier>

#include <cstdint>

// The alarm timer on one timerfd of the wall clock (CLOCK_REALTIME), armed
// for an absolute moment and cancelled by the kernel when the clock is set.
// The event loop watches the file; it becomes readable once, at the moment.
// Moments are on the wall clock shifted by nOffsetSeconds, as CSystemClock
// with the same offset reads it: the real clock is armed at moment - offset.
class CTimerFdAlarmTimer : public CAlarmTimer {
public:
    // Throws std::system_error when the kernel gives no timer.
    explicit CTimerFdAlarmTimer(std::int64_t nOffsetSeconds = 0);
    ~CTimerFdAlarmTimer() override;
    CTimerFdAlarmTimer(const CTimerFdAlarmTimer&) = delete;
    CTimerFdAlarmTimer& operator=(const CTimerFdAlarmTimer&) = delete;

    void Arm(CTime moment) override;
    void Disarm() override;
    bool IsArmed() const override;

protected:
    // Reads the timer's file once it is readable: 0 when the moment came,
    // else the read's errno. ECANCELED means the clock was set, and that
    // read drops an expiry that came before it.
    virtual int ReadExpiry();
    // Acts on the result of ReadExpiry: all that happens when the file is
    // readable, apart from the read.
    void HandleRead(int nError);

private:
    void SetFd(CTime moment);

    std::int64_t m_nOffsetSeconds;
    int m_nFd = -1;
    QSocketNotifier m_notifier;
    bool m_bArmed = false;
    CTime m_moment;
};

#pragma once

#include "schedule/Time.h"

#include <functional>
#include <utility>

// A one-shot alarm at a moment of the wall clock that sleeps until then:
// nothing ticks while it is armed. Reports through handlers that the owner
// sets, always from the event loop, never from inside Arm or Disarm.
class CAlarmTimer {
public:
    virtual ~CAlarmTimer() = default;

    // onFired runs when the armed moment is reached; the timer is disarmed
    // by then, so the handler may arm it again. onClockChanged runs when the
    // wall clock was set (forward or back) while armed; the timer is still
    // armed for the same moment, and when that moment is now past, onFired
    // follows at once. Either may be empty. A handler may arm, disarm or
    // destroy the timer.
    void SetHandlers(std::function<void()> onFired, std::function<void()> onClockChanged)
    {
        m_onFired = std::move(onFired);
        m_onClockChanged = std::move(onClockChanged);
    }

    // Arms for the moment, replacing any moment armed before. A moment
    // already past fires at once, from the event loop.
    virtual void Arm(CTime moment) = 0;
    virtual void Disarm() = 0;
    virtual bool IsArmed() const = 0;

protected:
    // Each calls a copy of its handler, so the handler may destroy the timer;
    // touch no member after calling.
    void ReportFired()
    {
        if (const auto onFired = m_onFired)
            onFired();
    }
    void ReportClockChanged()
    {
        if (const auto onClockChanged = m_onClockChanged)
            onClockChanged();
    }

private:
    std::function<void()> m_onFired;
    std::function<void()> m_onClockChanged;
};

#pragma once

#include "alarm/AlarmTimer.h"
#include "alarm/Clock.h"
#include "alarm/OneShotTimer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Time that passes only when the test says: the wall clock, the wall-clock
// alarm timer and the one-shot timers on one line. Advance() runs every
// handler that falls due on the way, in order, as an event loop would.
// Setting the wall clock moves neither the one-shot timers (they count
// elapsed time) nor the alarm timer's moment.
class CFakeTime : public CClock, public CAlarmTimer, public CTimerSource {
public:
    explicit CFakeTime(CTime start, int nMs = 500) : m_nWallMs(std::int64_t{start.GetTime()} * 1000 + nMs) {}

    CTime Now() override { return CTime(FloorDiv(m_nWallMs, 1000)); }
    std::int64_t NowMs() override { return m_nWallMs; }

    // The alarm timer.
    bool m_bWorks = true;
    std::optional<CTime> m_armed;
    void Arm(CTime moment) override
    {
        if (m_bWorks)
            m_armed = moment;
    }
    void Disarm() override { m_armed.reset(); }
    // The alarm timer's handler run now, as a late or stray firing would.
    void FireAlarmTimer() { ReportFired(); }
    bool IsArmed() const override { return m_armed.has_value(); }

    std::unique_ptr<COneShotTimer> Make(std::function<void()> onTimeout) override
    {
        auto pTimer = std::make_unique<CTimer>(*this, std::move(onTimeout));
        m_timers.push_back(pTimer.get());
        return pTimer;
    }

    // Lets nMs pass.
    void Advance(std::int64_t nMs)
    {
        const std::int64_t nEnd = m_nElapsedMs + nMs;
        while (RunNext(nEnd)) {
        }
        m_nWallMs += nEnd - m_nElapsedMs;
        m_nElapsedMs = nEnd;
    }
    // Lets time pass up to the wall clock's moment.
    void AdvanceTo(CTime moment) { Advance(std::int64_t{moment.GetTime()} * 1000 - m_nWallMs); }
    // The wall clock set by the user: an armed alarm timer says so, then
    // fires at once when its moment is now past.
    void SetWallClock(CTime moment)
    {
        m_nWallMs = std::int64_t{moment.GetTime()} * 1000 + m_nWallMs % 1000;
        if (m_armed)
            ReportClockChanged();
        Advance(0);
    }
    // One-shot timers waiting now.
    int ActiveTimers() const
    {
        int n = 0;
        for (const CTimer* p : m_timers)
            n += p->IsActive() ? 1 : 0;
        return n;
    }

private:
    class CTimer : public COneShotTimer {
    public:
        CTimer(CFakeTime& time, std::function<void()> onTimeout) : m_time(time), m_onTimeout(std::move(onTimeout)) {}
        ~CTimer() override { std::erase(m_time.m_timers, this); }
        void Start(int nMs) override { m_nDueMs = m_time.m_nElapsedMs + nMs; }
        void Stop() override { m_nDueMs.reset(); }
        bool IsActive() const override { return m_nDueMs.has_value(); }

        CFakeTime& m_time;
        std::function<void()> m_onTimeout;
        std::optional<std::int64_t> m_nDueMs;
    };

    static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

    // Runs the earliest handler due by nEnd; false when there is none.
    bool RunNext(std::int64_t nEnd)
    {
        CTimer* pNext = nullptr;
        for (CTimer* p : m_timers)
            if (p->m_nDueMs && *p->m_nDueMs <= nEnd && (!pNext || *p->m_nDueMs < *pNext->m_nDueMs))
                pNext = p;
        // The alarm timer's moment, on the elapsed line.
        std::optional<std::int64_t> nAlarmAt;
        if (m_armed)
            nAlarmAt = m_nElapsedMs + std::max<std::int64_t>(0, std::int64_t{m_armed->GetTime()} * 1000 - m_nWallMs);
        if (nAlarmAt && *nAlarmAt <= nEnd && (!pNext || *nAlarmAt <= *pNext->m_nDueMs)) {
            Pass(*nAlarmAt);
            m_armed.reset();
            ReportFired();
            return true;
        }
        if (!pNext)
            return false;
        Pass(*pNext->m_nDueMs);
        pNext->m_nDueMs.reset();
        pNext->m_onTimeout();
        return true;
    }
    void Pass(std::int64_t nTo)
    {
        m_nWallMs += nTo - m_nElapsedMs;
        m_nElapsedMs = nTo;
    }

    std::int64_t m_nWallMs;
    std::int64_t m_nElapsedMs = 0;
    std::vector<CTimer*> m_timers;
};

#pragma once

#include "alarm/ToneClock.h"
#include "alarm/ToneOutput.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// What CPacedToneOutput hands its sound thread, and what the sound thread
// reports back. Every field is guarded by m_mutex, which neither side holds
// across a device call, so the caller never waits on the device. The sound
// thread keeps its own reference, so this outlives an output whose thread
// was left behind stuck in the device.
struct CToneHandOff {
    using TimePoint = CToneClock::TimePoint;

    static constexpr std::chrono::milliseconds kToneTime{CToneOutput::kToneMs};
    // At most this many tones wait for a device that does not take them, no
    // more than a device's buffer holds; a newer one pushes out the oldest,
    // so a stuck device gathers no backlog.
    static constexpr std::size_t kMaxWaiting = 3;

    explicit CToneHandOff(std::shared_ptr<CToneClock> pClock) : m_pClock(std::move(pClock)) {}

    // Both sides' time; set before the sound thread starts, never changed.
    const std::shared_ptr<CToneClock> m_pClock;

    std::mutex m_mutex;
    // Wakes the sound thread: a tone, Prepare(), Release() or the end.
    std::condition_variable m_work;
    // Tells the destructor that the sound thread has finished.
    std::condition_variable m_finished;

    // A tone not yet written: its frequency and its share of full level.
    struct CTone {
        int nFreqHz = 0;
        double dLevel = 1;
    };
    // The tones not yet written, oldest first.
    std::deque<CTone> m_tones;
    // Prepare() asked for the device to be opened.
    bool m_bOpenWanted = false;
    // Kept open by Prepare() until Release().
    bool m_bHeld = false;
    // When not held, the device is closed at this moment if no tone waits.
    TimePoint m_closeAt;
    bool m_bStop = false;
    bool m_bFinished = false;

    // The device's last attempt, to open it or to write to it, failed.
    bool m_bFailed = false;
    // When the device call the sound thread is in began; empty between calls.
    std::optional<TimePoint> m_callSince;
    // When everything handed over so far will have been heard: the caller
    // counts each tone by the wall clock, the sound thread pulls it in when
    // the device shows it holds less, and sets it to now when it fails.
    TimePoint m_heardBy;

    // True when one device call has been running for longer than limit.
    bool IsCallLongerThan(TimePoint::duration limit, TimePoint now) const
    {
        return m_callSince && now - *m_callSince > limit;
    }
};

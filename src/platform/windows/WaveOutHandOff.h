#pragma once

#include "alarm/ToneOutput.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// What CWaveOutToneOutput hands its sound thread, and what the sound thread
// reports back. Every field is guarded by m_mutex, which neither side holds
// across a waveOut call, so the caller never waits on the device. The sound
// thread keeps its own reference, so this outlives an output whose thread
// was left behind stuck in the device.
struct CWaveOutHandOff {
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kToneTime{CToneOutput::kToneMs};
    // At most this many tones wait for a device that does not take them, no
    // more than it holds; a newer one pushes out the oldest, so a stuck
    // device gathers no backlog.
    static constexpr std::size_t kMaxWaiting = 3;

    std::mutex m_mutex;
    // Wakes the sound thread: a tone, Prepare(), Release() or the end.
    std::condition_variable m_work;
    // Tells the destructor that the sound thread has finished.
    std::condition_variable m_finished;

    // Frequencies of the tones not yet written, oldest first.
    std::deque<int> m_tones;
    // Prepare() asked for the device to be opened.
    bool m_bOpenWanted = false;
    // Kept open by Prepare() until Release().
    bool m_bHeld = false;
    // When not held, the device is closed at this moment if no tone waits.
    Clock::time_point m_closeAt;
    bool m_bStop = false;
    bool m_bFinished = false;

    // The device's last attempt, to open it or to write to it, failed.
    bool m_bFailed = false;
    // When the waveOut call the sound thread is in began; empty between calls.
    std::optional<Clock::time_point> m_callSince;
    // When everything handed over so far will have been heard: the caller
    // counts each tone by the clock, the sound thread pulls it in when the
    // device shows it holds less, and sets it to now when it fails.
    Clock::time_point m_heardBy;

    // True when one waveOut call has been running for longer than limit.
    bool IsCallLongerThan(Clock::duration limit, Clock::time_point now) const
    {
        return m_callSince && now - *m_callSince > limit;
    }
};

// The body of the sound thread, the only place that calls waveOut: it opens
// the device when Prepare() or a tone asks for it, writes each tone handed
// over, closes the device when its idle deadline passes (after letting it
// play out) or when asked to stop (once the tones handed over are written,
// without waiting for them to be heard), and reports every outcome in
// handOff. Returns once asked to stop.
void RunWaveOutWriter(CWaveOutHandOff& handOff);

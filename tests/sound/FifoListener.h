#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

// A named pipe read on a thread of its own at the pace of real playback, in
// slices of 10 ms of sound. The pipe's own buffer is made as small as the
// system allows, so a writer cannot get far ahead of the listener. A
// listener may stall: stop reading after some bytes while keeping the pipe
// open, as a device that hangs mid-sound does.
class CFifoListener {
public:
    using Clock = std::chrono::steady_clock;

    // Creates the pipe at strPath (which must not exist) and starts
    // listening; nBytesPerSecond is the sound's byte rate. After
    // nStallAfterBytes it reads no more until Join().
    CFifoListener(const std::string& strPath, std::size_t nBytesPerSecond,
                  std::size_t nStallAfterBytes = std::numeric_limits<std::size_t>::max());
    ~CFifoListener();

    bool IsValid() const { return m_fd >= 0; }
    // Waits until the writer has closed the pipe; at once when nothing was
    // ever written to it, or when the listener has stalled.
    void Join();
    std::size_t BytesHeard() const { return m_nBytesHeard; }
    // When the listener stalled, once Join() has returned; the clock's
    // start when it never did.
    Clock::time_point StalledAt() const { return m_stalledAt; }

private:
    int m_fd = -1;
    std::mutex m_mutex;
    std::condition_variable m_giveUp;
    std::atomic<bool> m_bGiveUp{false};
    std::atomic<std::size_t> m_nBytesHeard{0};
    Clock::time_point m_stalledAt;
    std::thread m_listener;
};

#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

// A named pipe read on a thread of its own at the pace of real playback, in
// slices of 10 ms of sound. The pipe's own buffer is made as small as the
// system allows, so a writer cannot get far ahead of the listener.
class CFifoListener {
public:
    // Creates the pipe at strPath (which must not exist) and starts
    // listening; nBytesPerSecond is the sound's byte rate.
    CFifoListener(const std::string& strPath, std::size_t nBytesPerSecond);
    ~CFifoListener();

    bool IsValid() const { return m_fd >= 0; }
    // Waits until the writer has closed the pipe; at once when nothing was
    // ever written to it.
    void Join();
    std::size_t BytesHeard() const { return m_nBytesHeard; }

private:
    int m_fd = -1;
    std::atomic<bool> m_bGiveUp{false};
    std::atomic<std::size_t> m_nBytesHeard{0};
    std::thread m_listener;
};

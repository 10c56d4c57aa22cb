#include "FifoListener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

CFifoListener::CFifoListener(const std::string& strPath, std::size_t nBytesPerSecond, std::size_t nStallAfterBytes)
{
    if (mkfifo(strPath.c_str(), 0600) != 0)
        return;
    // The pipe is opened for writing too, for a moment, so that its buffer
    // can be shrunk before the writer comes, and read without waiting for
    // one: until the first bytes arrive an empty read means "not yet".
    const int fdShrink = open(strPath.c_str(), O_RDWR);
    fcntl(fdShrink, F_SETPIPE_SZ, 4096);
    m_fd = open(strPath.c_str(), O_RDONLY);
    close(fdShrink);
    if (m_fd < 0)
        return;
    m_listener = std::thread([this, nBytesPerSecond, nStallAfterBytes] {
        // Each slice is taken when the sound before it has been heard, on
        // a schedule counted from the first byte, so that the time spent
        // reading does not add up.
        std::vector<char> slice(nBytesPerSecond / 100);
        Clock::time_point start;
        for (;;) {
            if (m_nBytesHeard >= nStallAfterBytes) {
                m_stalledAt = Clock::now();
                std::unique_lock lock(m_mutex);
                m_giveUp.wait(lock, [this] { return m_bGiveUp.load(); });
                break;
            }
            const std::size_t nWant = std::min(slice.size(), nStallAfterBytes - m_nBytesHeard);
            const ssize_t nRead = read(m_fd, slice.data(), nWant);
            if (nRead > 0) {
                if (m_nBytesHeard == 0)
                    start = Clock::now();
                m_nBytesHeard += static_cast<std::size_t>(nRead);
                const std::chrono::microseconds heard(1000000 * m_nBytesHeard / nBytesPerSecond);
                std::this_thread::sleep_until(start + heard);
            } else if (m_nBytesHeard > 0 || m_bGiveUp) {
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
}

CFifoListener::~CFifoListener()
{
    Join();
}

void CFifoListener::Join()
{
    if (!m_listener.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_bGiveUp = true;
    }
    m_giveUp.notify_one();
    m_listener.join();
    close(m_fd);
}

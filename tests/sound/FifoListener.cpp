#include "FifoListener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <vector>

CFifoListener::CFifoListener(const std::string& strPath, std::size_t nBytesPerSecond) : m_strPath(strPath)
{
    m_bCreated = mkfifo(strPath.c_str(), 0600) == 0;
    if (!m_bCreated)
        return;
    m_listener = std::thread([this, nBytesPerSecond] {
        const int fd = open(m_strPath.c_str(), O_RDONLY);
        if (fd < 0)
            return;
        fcntl(fd, F_SETPIPE_SZ, 4096);
        std::vector<char> slice(nBytesPerSecond / 100);
        ssize_t nRead = 0;
        while ((nRead = read(fd, slice.data(), slice.size())) > 0) {
            m_nBytesHeard += static_cast<std::size_t>(nRead);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        close(fd);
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
    // A listener still waiting for a writer to open the pipe is released by
    // a writer that closes it at once.
    const int fd = open(m_strPath.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        close(fd);
    m_listener.join();
}

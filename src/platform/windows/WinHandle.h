#pragma once

#include <windows.h>

#include <utility>

// Owns a kernel object's handle and closes it when it goes.
class CWinHandle {
public:
    CWinHandle() = default;
    explicit CWinHandle(HANDLE hHandle) : m_hHandle(hHandle) {}
    ~CWinHandle()
    {
        if (m_hHandle)
            CloseHandle(m_hHandle);
    }
    CWinHandle(CWinHandle&& other) noexcept : m_hHandle(std::exchange(other.m_hHandle, nullptr)) {}
    CWinHandle& operator=(CWinHandle&& other) noexcept
    {
        std::swap(m_hHandle, other.m_hHandle);
        return *this;
    }

    HANDLE Get() const { return m_hHandle; }
    explicit operator bool() const { return m_hHandle != nullptr; }

private:
    HANDLE m_hHandle = nullptr;
};

// An auto-reset event, not set. Throws std::system_error when Windows gives none.
CWinHandle MakeEvent();

// An auto-reset waitable timer, of high resolution where Windows has them
// (Windows 10 1803 on), else a plain one; bPrecise tells which. When
// bAbsolute, only one that takes an absolute due time with resume on will
// do. Throws std::system_error when Windows gives none.
CWinHandle MakeWaitableTimer(bool bAbsolute, bool& bPrecise);

#pragma once

#include <windows.h>

#include <functional>

// A hidden top-level window of the calling thread that hears one message
// Windows broadcasts to every top-level window (WM_TIMECHANGE when the
// clock or the zone is set), which a message-only window never hears. It is
// never shown.
class CBroadcastWatch {
public:
    // Throws std::system_error when Windows gives no window.
    CBroadcastWatch(UINT uMessage, std::function<void()> onMessage);
    ~CBroadcastWatch();
    CBroadcastWatch(const CBroadcastWatch&) = delete;
    CBroadcastWatch& operator=(const CBroadcastWatch&) = delete;

private:
    static LRESULT CALLBACK WatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    UINT m_uMessage;
    std::function<void()> m_onMessage;
    HWND m_hWnd = nullptr;
};

#pragma once

#include <windows.h>

// What Windows does when the clock or the zone is set: the message sent to
// the top-level windows, here this thread's.
inline void SendToThreadWindows(UINT uMessage)
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            SendMessageW(hWnd, static_cast<UINT>(lParam), 0, 0);
            return TRUE;
        },
        static_cast<LPARAM>(uMessage));
}

#pragma once

#include "alarm/TimeZone.h"

#include <windows.h>

// The system's time zone on Windows: a hidden window of its own hears
// WM_TIMECHANGE, which the system broadcasts when the zone (or the clock)
// is set, and Switch has the C runtime read the zone again. A zone given by
// TZ when the program started is the user's own and is kept.
class CWinTimeZone : public CTimeZone {
public:
    CWinTimeZone();
    ~CWinTimeZone() override;
    CWinTimeZone(const CWinTimeZone&) = delete;
    CWinTimeZone& operator=(const CWinTimeZone&) = delete;

    void SetChangedHandler(std::function<void()> onChanged) override;
    void Switch() override;

private:
    static LRESULT CALLBACK WatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    bool m_bFollow;
    HWND m_hWatch = nullptr;
    std::function<void()> m_onChanged;
};

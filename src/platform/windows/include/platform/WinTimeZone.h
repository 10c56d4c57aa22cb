#pragma once

#include "alarm/TimeZone.h"

#include <memory>

class CBroadcastWatch;

// The system's time zone on Windows: a hidden window of its own hears
// WM_TIMECHANGE, which the system broadcasts when the zone (or the clock)
// is set, and Switch has the C runtime read the zone again. Throws
// std::system_error when Windows gives no window. A zone given by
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
    bool m_bFollow;
    std::function<void()> m_onChanged;
    std::unique_ptr<CBroadcastWatch> m_pWatch;
};

#include "platform/WinTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// What Windows does when the zone or the clock is set: WM_TIMECHANGE to the
// top-level windows, here this thread's.
void ZoneSet()
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) -> BOOL {
            SendMessageW(hWnd, WM_TIMECHANGE, 0, 0);
            return TRUE;
        },
        0);
}

// Told of each change while the zone is the system's; a zone the user gave
// by TZ is kept, and nothing is told.
TEST(WinTimeZoneTest, WmTimeChangeIsToldUnlessTzGivesTheZone)
{
    const char* pszTz = std::getenv("TZ");
    const std::string strTz = pszTz ? pszTz : "";
    for (const bool bGiven : {false, true}) {
        SCOPED_TRACE(bGiven ? "TZ given" : "the system's zone");
        _putenv_s("TZ", bGiven ? "EST5EDT" : "");
        CWinTimeZone zone;
        int nTold = 0;
        zone.SetChangedHandler([&] {
            ++nTold;
            zone.Switch();
        });
        ZoneSet();
        ZoneSet();
        EXPECT_EQ(nTold, bGiven ? 0 : 2);
        zone.SetChangedHandler({});
        ZoneSet();
        EXPECT_EQ(nTold, bGiven ? 0 : 2);
    }
    _putenv_s("TZ", strTz.c_str());
    _tzset();
}

} // namespace

#include "platform/WinTimeZone.h"

#include "ThreadWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The zone set, as Windows tells it.
void ZoneSet()
{
    SendToThreadWindows(WM_TIMECHANGE);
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

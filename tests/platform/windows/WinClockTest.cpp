#include "MessagePump.h"
#include "platform/WinClock.h"

#include <gtest/gtest.h>

#include <ctime>

// The clock reads what time() reads, shifted by its offset, to the second
// and to the millisecond.
TEST(WinClockTest, AgreesWithTheCLibraryShiftedByItsOffset)
{
    for (const std::int64_t nOffset : {0LL, 3 * 86400LL + 17, -2 * 86400LL - 5}) {
        CWinClock clock(nOffset);
        const std::int64_t nBefore = std::time(nullptr);
        const std::int64_t nBeforeMs = WallMs();
        const CTime now = clock.Now();
        const std::int64_t nNowMs = clock.NowMs();
        const std::int64_t nAfterMs = WallMs();
        const std::int64_t nAfter = std::time(nullptr);
        EXPECT_GE(now.GetTime(), nBefore + nOffset) << nOffset;
        EXPECT_LE(now.GetTime(), nAfter + nOffset) << nOffset;
        EXPECT_GE(nNowMs, nBeforeMs + nOffset * 1000) << nOffset;
        EXPECT_LE(nNowMs, nAfterMs + nOffset * 1000) << nOffset;
    }
}

#include "platform/WinClock.h"

#include "WallClock.h"

CWinClock::CWinClock(std::int64_t nOffsetSeconds) : m_nOffsetMs(nOffsetSeconds * 1000) {}

CTime CWinClock::Now()
{
    // From the same precise clock as NowMs, so a tick just after a whole
    // second never reads the second before.
    return CTime(NowMs() / 1000);
}

std::int64_t CWinClock::NowMs()
{
    return (WallClockTicks() - kUnixEpochTicks) / kTicksPerMs + m_nOffsetMs;
}

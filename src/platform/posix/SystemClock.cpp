#include "platform/SystemClock.h"

#include <chrono>

CSystemClock::CSystemClock(std::int64_t nOffsetSeconds) : m_nOffsetMs(nOffsetSeconds * 1000) {}

CTime CSystemClock::Now()
{
    // From the same precise clock as NowMs: time() reads a coarse clock that
    // can lag a few milliseconds, so a tick just after a whole second could
    // still read the second before.
    return CTime(NowMs() / 1000);
}

std::int64_t CSystemClock::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + m_nOffsetMs;
}

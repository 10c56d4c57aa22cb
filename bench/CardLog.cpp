/*
 * Reads the card's event log and moves wall-clock seconds onto the monotonic clock the log uses,
 * so an alarm's moment can be subtracted from an event's time.
 */
#include "CardLog.h"

#include <ctime>
#include <fstream>
#include <limits>

namespace {

std::int64_t Micros(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * std::int64_t{1000000} + ts.tv_nsec / 1000;
}

} // namespace

std::vector<CCardEvent> ReadCardLog(const std::string& strPath)
{
    std::vector<CCardEvent> events;
    std::ifstream log(strPath);
    CCardEvent event;
    // Stops at the first entry that does not parse; a file that cannot be opened gives an empty
    // vector.
    while (log >> event.strName >> event.nMicros >> event.nFrame)
        events.push_back(event);
    return events;
}

const CCardEvent* FindCardEvent(const std::vector<CCardEvent>& events, std::size_t nFrom, const std::string& strName)
{
    for (std::size_t i = nFrom; i < events.size(); ++i) {
        if (events[i].strName == strName)
            return &events[i];
    }
    return nullptr;
}

std::int64_t MonotonicMicrosOfWallSecond(std::int64_t nSecond)
{
    // The offset between the clocks, from the reading whose two monotonic
    // reads lie closest together around the wall-clock read.
    std::int64_t nBestGap = std::numeric_limits<std::int64_t>::max();
    std::int64_t nOffset = 0;
    for (int i = 0; i < 5; ++i) {
        const std::int64_t nBefore = Micros(CLOCK_MONOTONIC);
        const std::int64_t nWall = Micros(CLOCK_REALTIME);
        const std::int64_t nAfter = Micros(CLOCK_MONOTONIC);
        if (nAfter - nBefore < nBestGap) {
            nBestGap = nAfter - nBefore;
            nOffset = nWall - (nBefore + nAfter) / 2;
        }
    }
    // If the wall clock reads 100 s when the monotonic one reads 30 s, nOffset is 70000000 and
    // second 104 becomes 34000000.
    return nSecond * 1000000 - nOffset;
}

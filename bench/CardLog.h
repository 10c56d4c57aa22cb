#pragma once

// The clocked test card's log (tests/sound/ClockedCard.cpp) and the clock
// it keeps: one line per event, EVENT TIME FRAME, TIME in CLOCK_MONOTONIC
// microseconds.
#include <cstdint>
#include <string>
#include <vector>

struct CCardEvent {
    std::string strName; // open, start, xrun or close
    std::int64_t nMicros = 0;
    std::uint64_t nFrame = 0;
};

std::vector<CCardEvent> ReadCardLog(const std::string& strPath);

// The first event named strName at or after index nFrom; nullptr if none.
const CCardEvent* FindCardEvent(const std::vector<CCardEvent>& events, std::size_t nFrom, const std::string& strName);

// A whole second of the wall clock (CLOCK_REALTIME) on the card's clock.
std::int64_t MonotonicMicrosOfWallSecond(std::int64_t nSecond);

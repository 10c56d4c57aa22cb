#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>

// Dispatches this thread's messages, as the face's loop would, until bDone()
// or nTimeoutMs have passed; bDone()'s last value.
template <class Condition>
bool PumpUntil(Condition bDone, int nTimeoutMs)
{
    using namespace std::chrono;
    const steady_clock::time_point end = steady_clock::now() + milliseconds(nTimeoutMs);
    while (!bDone()) {
        const auto left = ceil<milliseconds>(end - steady_clock::now()).count();
        if (left <= 0)
            break;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (!bDone() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return bDone();
}

// Dispatches messages for nMs: to see that nothing more comes.
inline void PumpFor(int nMs)
{
    PumpUntil([] { return false; }, nMs);
}

// The wall clock in milliseconds since 1970, read apart from the code tested.
inline std::int64_t WallMs()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const std::int64_t nTicks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    return (nTicks - 116'444'736'000'000'000) / 10'000;
}

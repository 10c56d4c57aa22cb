#pragma once

// What a process costs while it waits: the CPU time of all its threads and
// the wake-ups of its main thread, sampled at two moments and scaled to a
// minute. Sample from the main thread.
#include <cstdint>
#include <cstdio>
#include <ctime>

struct CLoadSample {
    double dCpuMs = 0;
    // The main thread's context switches, voluntary and involuntary: each
    // time it slept or was put off the CPU.
    long nSwitches = 0;
    std::int64_t nWallMicros = 0;
};

struct CLoadRate {
    double dCpuMsPerMin = 0;
    double dWakeupsPerMin = 0;
};

inline CLoadSample SampleLoad()
{
    CLoadSample sample;
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    sample.dCpuMs = static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    sample.nWallMicros = ts.tv_sec * std::int64_t{1000000} + ts.tv_nsec / 1000;
    // /proc/self/status counts the switches of the thread group's leader,
    // the main thread, alone.
    if (std::FILE* pStatus = std::fopen("/proc/self/status", "r")) {
        char szLine[256];
        long nCount = 0;
        while (std::fgets(szLine, sizeof szLine, pStatus)) {
            if (std::sscanf(szLine, "voluntary_ctxt_switches: %ld", &nCount) == 1
                || std::sscanf(szLine, "nonvoluntary_ctxt_switches: %ld", &nCount) == 1)
                sample.nSwitches += nCount;
        }
        std::fclose(pStatus);
    }
    return sample;
}

inline CLoadRate RatePerMinute(const CLoadSample& from, const CLoadSample& to)
{
    const double dMinutes = static_cast<double>(to.nWallMicros - from.nWallMicros) / 60e6;
    if (dMinutes <= 0)
        return {};
    return {(to.dCpuMs - from.dCpuMs) / dMinutes, static_cast<double>(to.nSwitches - from.nSwitches) / dMinutes};
}

/*
 * Single-pass measures over 16-bit samples that keep no state between calls and give 0 for an
 * empty span.
 */
#include "SignalMeasures.h"

#include <algorithm>
#include <cstdlib>

double ZeroCrossingFrequency(std::span<const std::int16_t> samples, unsigned nRate, int nThreshold)
{
    bool bLow = false;
    std::size_t nFirst = 0;
    std::size_t nLast = 0;
    int nCrossings = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A crossing counts only after a dip below -nThreshold, so noise between the two levels
        // adds none.
        if (samples[i] < -nThreshold) {
            bLow = true;
        } else if (bLow && samples[i] > nThreshold) {
            bLow = false;
            if (nCrossings++ == 0)
                nFirst = i;
            nLast = i;
        }
    }
    if (nCrossings < 2)
        return 0;
    // Three crossings at samples 10, 110 and 210 span two periods: at 44100 Hz, 2 * 44100 / 200 =
    // 441 Hz.
    return (nCrossings - 1) * static_cast<double>(nRate) / static_cast<double>(nLast - nFirst);
}

int Peak(std::span<const std::int16_t> samples)
{
    int nPeak = 0;
    for (const std::int16_t nSample : samples)
        nPeak = std::max(nPeak, std::abs(static_cast<int>(nSample)));
    return nPeak;
}

int MaxStep(std::span<const std::int16_t> samples)
{
    int nStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        nStep = std::max(nStep, std::abs(samples[i] - samples[i - 1]));
    return nStep;
}

std::size_t LongestQuietRun(std::span<const std::int16_t> samples, int nThreshold)
{
    std::size_t nLongest = 0;
    std::size_t nRun = 0;
    for (const std::int16_t nSample : samples) {
        // A sample exactly at nThreshold ends the run.
        nRun = std::abs(static_cast<int>(nSample)) < nThreshold ? nRun + 1 : 0;
        nLongest = std::max(nLongest, nRun);
    }
    return nLongest;
}

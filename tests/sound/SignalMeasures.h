#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Measures of a recorded tone.

// Frequency from the rising crossings of a Schmitt trigger at +-nThreshold:
// crossings counted over the span between the first and the last one, so
// quiet edges do not shorten the period. 0 with fewer than two crossings.
double ZeroCrossingFrequency(std::span<const std::int16_t> samples, unsigned nRate, int nThreshold = 100);

// The largest magnitude of a sample.
int Peak(std::span<const std::int16_t> samples);

// The largest difference between neighbouring samples.
int MaxStep(std::span<const std::int16_t> samples);

// The longest run of samples whose magnitude stays below nThreshold.
std::size_t LongestQuietRun(std::span<const std::int16_t> samples, int nThreshold);

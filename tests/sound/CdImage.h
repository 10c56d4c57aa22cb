#pragma once

#include <string>
#include <vector>

// Writes a BIN/CUE disc image into strDir: disc.bin and disc.cue. Track i
// (one-based i = index + 1) is nSeconds long; a frequency above 0 makes it
// an audio track holding a sine of that frequency (16-bit stereo 44.1 kHz,
// the same on both channels), 0 makes it a data track (MODE1/2352).
// Returns the path of disc.cue.
std::string WriteCdImage(const std::string& strDir, const std::vector<int>& trackFreqs, int nSeconds);

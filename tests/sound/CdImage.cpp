/*
 * Builds the cue sheet and the raw image side by side, one track at a time. Start times are
 * computed, not read back from the image, so each track must fill exactly nSeconds of sectors.
 */
#include "CdImage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

constexpr int kRate = 44100;
constexpr int kSectorsPerSecond = 75;
// One second is the same size either way: 75 * 2352 = 44100 * 4 = 176400 bytes.
constexpr std::size_t kSectorBytes = 2352;

void WriteSine(std::ofstream& bin, int nFreqHz, int nSeconds)
{
    for (int i = 0; i < kRate * nSeconds; ++i) {
        const double dValue = 0.5 * 32767 * std::sin(2 * std::numbers::pi * nFreqHz * i / kRate);
        // Going unsigned keeps the shift below free of sign bits; -2 becomes 0xFFFE, stored low
        // byte first as FE FF.
        const auto nSample = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(dValue)));
        const char frame[4] = {static_cast<char>(nSample & 0xff), static_cast<char>(nSample >> 8),
                               static_cast<char>(nSample & 0xff), static_cast<char>(nSample >> 8)};
        bin.write(frame, sizeof frame);
    }
}

} // namespace

std::string WriteCdImage(const std::string& strDir, const std::vector<int>& trackFreqs, int nSeconds)
{
    std::ofstream bin(strDir + "/disc.bin", std::ios::binary);
    std::ofstream cue(strDir + "/disc.cue");
    cue << "FILE \"disc.bin\" BINARY\n";
    for (std::size_t i = 0; i < trackFreqs.size(); ++i) {
        // In sectors: the third track of 2-second tracks starts at 2 * 2 * 75 = 300, written as
        // 00:04:00.
        const int nStart = static_cast<int>(i) * nSeconds * kSectorsPerSecond;
        char szTrack[96];
        std::snprintf(szTrack, sizeof szTrack, "  TRACK %02d %s\n    INDEX 01 %02d:%02d:%02d\n",
                      static_cast<int>(i + 1), trackFreqs[i] > 0 ? "AUDIO" : "MODE1/2352",
                      nStart / kSectorsPerSecond / 60, nStart / kSectorsPerSecond % 60, nStart % kSectorsPerSecond);
        cue << szTrack;
        if (trackFreqs[i] > 0)
            WriteSine(bin, trackFreqs[i], nSeconds);
        else
            bin << std::string(kSectorBytes * kSectorsPerSecond * static_cast<std::size_t>(nSeconds), '\0');
    }
    // Both streams flush and close on return, before the caller can open the files.
    return strDir + "/disc.cue";
}

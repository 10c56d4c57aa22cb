#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A 16-bit PCM WAV file as it lies on disk.
struct CWav {
    unsigned nRate = 0;
    unsigned nChannels = 0;
    // Every sample after the data chunk's header, whatever size it declares.
    std::vector<std::int16_t> samples;
    // The sizes that the RIFF and data headers declare, and what the file
    // holds: a writer that closed its file has made them agree.
    std::uint32_t nRiffSize = 0;
    std::uint32_t nDataSize = 0;
    std::uint64_t nFileSize = 0;

    // The samples of one channel.
    std::vector<std::int16_t> Channel(unsigned nChannel) const;
};

// Nothing when the file cannot be read or is not a 16-bit PCM WAV file.
std::optional<CWav> ReadWav(const std::string& strPath);

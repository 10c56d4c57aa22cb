/*
 * Reads a 16-bit PCM WAV file into memory. ReadWav loads all bytes, walks the chunks with Le32 and
 * Le16 and stops at the data chunk. Channel then separates one channel from the interleaved
 * samples.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::uint32_t Le32(const unsigned char* p)
{
    // The top byte is cast first because, promoted to int, a value of 0x80 or more would shift
    // into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

} // namespace

std::vector<std::int16_t> CWav::Channel(unsigned nChannel) const
{
    std::vector<std::int16_t> channel;
    // nChannels must not be 0, or the index would never advance; ReadWav returns no such CWav. In
    // stereo, channel 1 takes samples 1, 3, 5 and so on.
    for (std::size_t i = nChannel; i < samples.size(); i += nChannels)
        channel.push_back(samples[i]);
    return channel;
}

std::optional<CWav> ReadWav(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;

    CWav wav;
    wav.nRiffSize = Le32(bytes.data() + 4);
    wav.nFileSize = bytes.size();
    std::size_t nAt = 12;
    while (nAt + 8 <= bytes.size()) {
        const unsigned char* pChunk = bytes.data() + nAt;
        const std::uint32_t nSize = Le32(pChunk + 4);
        // 24 bytes are the 8 of the chunk header and the 16 format bytes read below.
        if (std::memcmp(pChunk, "fmt ", 4) == 0 && nAt + 24 <= bytes.size()) {
            if (Le16(pChunk + 8) != 1 || Le16(pChunk + 22) != 16)
                return std::nullopt;
            wav.nChannels = Le16(pChunk + 10);
            wav.nRate = Le32(pChunk + 12);
        } else if (std::memcmp(pChunk, "data", 4) == 0) {
            wav.nDataSize = nSize;
            // An odd last byte is left out, as it makes no whole sample.
            for (std::size_t i = nAt + 8; i + 1 < bytes.size(); i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(Le16(bytes.data() + i)));
            break;
        }
        // Chunks start at even offsets: a size of 5 moves on by 8 + 5 + 1 = 14.
        nAt += 8 + nSize + (nSize & 1);
    }
    // This also refuses a file whose data chunk comes before its format, since the walk ends at
    // the data.
    if (wav.nChannels == 0 || wav.nRate == 0)
        return std::nullopt;
    return wav;
}

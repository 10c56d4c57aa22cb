#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A playback stream on the wave mapper's device: 16-bit mono samples, handed
// over in blocks, at most kBlocks of them queued at once, so that never more
// than that much sound waits to be heard. The device signals an event of the
// stream's own as it finishes each block. Any call may block for as long as
// the device does, so the tone output makes them on its sound thread only.
class CWaveOutDevice {
public:
    static constexpr std::size_t kBlocks = 3;

    CWaveOutDevice() = default;
    ~CWaveOutDevice();
    CWaveOutDevice(const CWaveOutDevice&) = delete;
    CWaveOutDevice& operator=(const CWaveOutDevice&) = delete;

    // False when there is no device or it refuses the format.
    bool Open(unsigned nRate);
    bool IsOpen() const { return m_hWaveOut != nullptr; }

    // Queues the frames as one block, first waiting while kBlocks blocks
    // are still to be played. On failure the stream is closed and the
    // result is false.
    bool Write(const std::int16_t* pSamples, std::size_t nFrames);

    // Frames queued but not yet played, as the device's position tells;
    // 0 when it cannot tell.
    long Buffered();

    // Waits until everything queued has been played, then closes.
    void Drain();
    // Closes at once, dropping whatever is still queued.
    void Close();

private:
    struct CBlock {
        WAVEHDR m_header{};
        std::vector<std::int16_t> m_samples;
        bool m_bQueued = false;
    };

    bool IsPlaying(const CBlock& block) const { return block.m_bQueued && !(block.m_header.dwFlags & WHDR_DONE); }
    // A block not being played, its header let go; nullptr once the wait
    // for one failed.
    CBlock* FreeBlock();

    HWAVEOUT m_hWaveOut = nullptr;
    HANDLE m_hDone = nullptr;
    std::array<CBlock, kBlocks> m_blocks;
    // Frames written since the stream opened, counted as the device counts
    // its position: modulo 2^32.
    std::uint32_t m_nWritten = 0;
};

/*
 * Opens the wave mapper with an event, then cycles a fixed set of blocks through prepare, write,
 * done and unprepare. Write takes a block from FreeBlock, which sleeps on the event while all are
 * playing, and Drain sleeps on the same event until none is. Failed writes, Drain, reopening and
 * destruction all end in Close, which can be called in any state.
 */
#include "WaveOutDevice.h"

#include <algorithm>

CWaveOutDevice::~CWaveOutDevice()
{
    Close();
}

bool CWaveOutDevice::Open(unsigned nRate)
{
    Close();
    m_hDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!m_hDone)
        return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = nRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = nRate * 2;
    if (waveOutOpen(&m_hWaveOut, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_hDone), 0, CALLBACK_EVENT)
        != MMSYSERR_NOERROR) {
        // With the handle null, Close skips the waveOut calls and only frees the event.
        m_hWaveOut = nullptr;
        Close();
        return false;
    }
    m_nWritten = 0;
    return true;
}

CWaveOutDevice::CBlock* CWaveOutDevice::FreeBlock()
{
    for (;;) {
        for (CBlock& block : m_blocks) {
            if (IsPlaying(block))
                continue;
            // The header must be unprepared here, before Write clears it for its next use.
            if (block.m_bQueued)
                waveOutUnprepareHeader(m_hWaveOut, &block.m_header, sizeof block.m_header);
            block.m_bQueued = false;
            return &block;
        }
        // The event is set as each block is done, also one done since the
        // look above.
        if (WaitForSingleObject(m_hDone, INFINITE) != WAIT_OBJECT_0)
            return nullptr;
    }
}

bool CWaveOutDevice::Write(const std::int16_t* pSamples, std::size_t nFrames)
{
    if (!m_hWaveOut)
        return false;
    CBlock* pBlock = FreeBlock();
    if (!pBlock) {
        Close();
        return false;
    }
    pBlock->m_samples.assign(pSamples, pSamples + nFrames);
    WAVEHDR& header = pBlock->m_header;
    header = WAVEHDR{};
    header.lpData = reinterpret_cast<LPSTR>(pBlock->m_samples.data());
    header.dwBufferLength = static_cast<DWORD>(nFrames * sizeof(std::int16_t));
    if (waveOutPrepareHeader(m_hWaveOut, &header, sizeof header) != MMSYSERR_NOERROR) {
        Close();
        return false;
    }
    // Set once the header is prepared, so that Close also unprepares it when the write below
    // fails.
    pBlock->m_bQueued = true;
    if (waveOutWrite(m_hWaveOut, &header, sizeof header) != MMSYSERR_NOERROR) {
        Close();
        return false;
    }
    m_nWritten += static_cast<std::uint32_t>(nFrames);
    return true;
}

long CWaveOutDevice::Buffered()
{
    if (!m_hWaveOut)
        return 0;
    MMTIME position{};
    position.wType = TIME_SAMPLES;
    if (waveOutGetPosition(m_hWaveOut, &position, sizeof position) != MMSYSERR_NOERROR
        || position.wType != TIME_SAMPLES)
        return 0;
    std::size_t nQueued = 0;
    for (const CBlock& block : m_blocks)
        if (IsPlaying(block))
            nQueued += block.m_samples.size();
    // Unsigned subtraction survives the wrap: 1000 written after wrapping, with the position at
    // 4294966296, gives 2000. A position past the written count gives a huge number instead, which
    // the queued total then caps.
    const std::uint32_t nAhead = m_nWritten - static_cast<std::uint32_t>(position.u.sample);
    return static_cast<long>(std::min<std::size_t>(nAhead, nQueued));
}

void CWaveOutDevice::Drain()
{
    // Looks at the blocks again after each wake, since one signal may stand for several finished
    // blocks.
    while (m_hWaveOut && std::ranges::any_of(m_blocks, [this](const CBlock& block) { return IsPlaying(block); }))
        if (WaitForSingleObject(m_hDone, INFINITE) != WAIT_OBJECT_0)
            break;
    Close();
}

void CWaveOutDevice::Close()
{
    // The order matters: a header still queued cannot be unprepared, so the reset comes first, and
    // the event outlives the device that signals it.
    if (m_hWaveOut) {
        // Hands every block back as done.
        waveOutReset(m_hWaveOut);
        for (CBlock& block : m_blocks) {
            if (block.m_bQueued)
                waveOutUnprepareHeader(m_hWaveOut, &block.m_header, sizeof block.m_header);
            block.m_bQueued = false;
        }
        waveOutClose(m_hWaveOut);
        m_hWaveOut = nullptr;
    }
    if (m_hDone)
        CloseHandle(m_hDone);
    m_hDone = nullptr;
}

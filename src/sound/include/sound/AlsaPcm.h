#pragma once

#include <cstddef>
#include <cstdint>

struct _snd_pcm;

// A playback stream on ALSA's "default" PCM: 16-bit native-endian samples,
// interleaved. Every ALSA failure is reported by the result alone; ALSA's own
// error printing is switched off for the whole process on the first Open().
// Any call may block for as long as the device does (a plugin writing into a
// pipe nobody reads blocks forever), so the tone output makes them on its
// sound thread only.
class CAlsaPcm {
public:
    CAlsaPcm() = default;
    ~CAlsaPcm();
    CAlsaPcm(const CAlsaPcm&) = delete;
    CAlsaPcm& operator=(const CAlsaPcm&) = delete;

    // Opens the device. nLatencyUs is the size of the device's buffer, so
    // at most that much sound is ever queued ahead of what is heard. A card
    // held by another program fails at once rather than being waited for.
    // False when there is no device or it refuses the format. Once open,
    // the stream is ready to start with the first Write().
    bool Open(unsigned nRate, unsigned nChannels, unsigned nLatencyUs);
    bool IsOpen() const { return m_pPcm != nullptr; }
    // The size of the device's buffer in frames, as the device granted it.
    long BufferFrames() const { return m_nBufferFrames; }

    // Queues nFrames frames, waiting while the buffer is full, and starts
    // the stream if it was not running yet. An underrun is recovered without
    // a word. On any other failure the stream is closed and the result is
    // false.
    bool Write(const std::int16_t* pSamples, std::size_t nFrames);

    // Frames queued but not yet heard; 0 when that cannot be told.
    long Delay();
    // Frames still waiting in the stream's buffer for the device to take
    // them; always 0 for a device that takes everything at once, such as
    // "null". Unlike Delay() it leaves out whatever latency lies beyond the
    // buffer, so it is what a writer must refill before it runs dry.
    long Buffered();

    // Waits until everything queued has been heard, then closes.
    void Drain();
    // Closes at once, dropping whatever is still queued.
    void Close();

private:
    _snd_pcm* m_pPcm = nullptr;
    unsigned m_nChannels = 0;
    long m_nBufferFrames = 0;
};

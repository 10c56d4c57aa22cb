#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

// A playback stream that CPacedToneOutput sounds its tones on: 16-bit mono
// samples at kRate. Only the output's sound thread calls it, and any call
// may block for as long as the device does.
class CToneDevice {
public:
    static constexpr unsigned kRate = 48000;

    virtual ~CToneDevice() = default;

    // Called first on the sound thread, for what the system offers to have
    // it woken at once for a tone.
    virtual void OnSoundThread() {}

    // False when there is no device or it refuses the format.
    virtual bool Open() = 0;
    virtual bool IsOpen() const = 0;
    // Queues the frames, waiting while the device holds all it can. On
    // failure the stream is closed and the result is false.
    virtual bool Write(const std::int16_t* pSamples, std::size_t nFrames) = 0;
    // Frames queued but not yet heard; 0 when the device cannot tell.
    virtual long Buffered() = 0;
    // Waits until everything queued has been heard, then closes.
    virtual void Drain() = 0;
    // Closes at once, dropping whatever is still queued.
    virtual void Close() = 0;

    // How much what Buffered() tells after one tone may bring forward the
    // moment by which everything will have been heard; empty for no limit,
    // for a device whose count follows what is heard.
    virtual std::optional<std::chrono::milliseconds> MaxPullIn() const { return std::nullopt; }
};

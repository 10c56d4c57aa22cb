#include "platform/WaveOutToneOutput.h"

#include "WaveOutDevice.h"

namespace {

// The wave mapper's device as the tone output's device.
class CWaveOutToneDevice : public CToneDevice {
public:
    void OnSoundThread() override { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST); }
    bool Open() override { return m_device.Open(kRate); }
    bool IsOpen() const override { return m_device.IsOpen(); }
    bool Write(const std::int16_t* pSamples, std::size_t nFrames) override { return m_device.Write(pSamples, nFrames); }
    long Buffered() override { return m_device.Buffered(); }
    void Drain() override { m_device.Drain(); }
    void Close() override { m_device.Close(); }
    // A millisecond a tone is far more than clocks differ by; a device whose
    // position runs well ahead of the clock (a file that takes everything at
    // once, as Wine reports it) does not play in real time, and is not
    // followed further.
    std::optional<std::chrono::milliseconds> MaxPullIn() const override { return std::chrono::milliseconds(1); }

private:
    CWaveOutDevice m_device;
};

} // namespace

CWaveOutToneOutput::CWaveOutToneOutput() : CPacedToneOutput(std::make_unique<CWaveOutToneDevice>()) {}

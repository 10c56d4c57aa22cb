#include "WaveOutDevice.h"
#include "WaveOutHandOff.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using Clock = CWaveOutHandOff::Clock;
using std::chrono::microseconds;

constexpr unsigned kRate = 48000;
constexpr long kToneFrames = kRate * CToneOutput::kToneMs / 1000;
constexpr long kFadeFrames = kRate / 400; // 2.5 ms
constexpr double kAmplitude = 0.7 * 32767;
// How much one tone's writing may bring forward the moment by which
// everything will have been heard.
constexpr std::chrono::milliseconds kMaxPullIn{1};

// Raised-cosine envelope: 0 at both ends of the tone, 1 in between.
double Envelope(long nFrame)
{
    const long nFromEdge = std::min(nFrame, kToneFrames - 1 - nFrame);
    if (nFromEdge >= kFadeFrames)
        return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(nFromEdge) / kFadeFrames);
}

microseconds FramesTime(long nFrames)
{
    return microseconds(1000000L * nFrames / kRate);
}

class CWaveOutWriter {
public:
    explicit CWaveOutWriter(CWaveOutHandOff& handOff) : m_handOff(handOff) {}
    void Run();

private:
    // Runs fn, which calls waveOut, with the lock released, and marks the
    // time it began for IsAnswering().
    template <class Fn>
    bool Call(std::unique_lock<std::mutex>& lock, Fn fn);
    bool Open();
    void Sound(std::unique_lock<std::mutex>& lock, int nFreqHz);

    CWaveOutHandOff& m_handOff;
    CWaveOutDevice m_device;
    double m_dPhase = 0;
    // Made before the first lock, so that no allocation holds up the caller.
    std::vector<std::int16_t> m_samples = std::vector<std::int16_t>(kToneFrames);
};

template <class Fn>
bool CWaveOutWriter::Call(std::unique_lock<std::mutex>& lock, Fn fn)
{
    m_handOff.m_callSince = Clock::now();
    lock.unlock();
    const bool bOk = fn();
    lock.lock();
    m_handOff.m_callSince.reset();
    return bOk;
}

bool CWaveOutWriter::Open()
{
    m_dPhase = 0;
    return m_device.Open(kRate);
}

void CWaveOutWriter::Sound(std::unique_lock<std::mutex>& lock, int nFreqHz)
{
    Clock::time_point written;
    long nBuffered = 0;
    const bool bOk = Call(lock, [&] {
        if (!m_device.IsOpen() && !Open())
            return false;
        const double dStep = 2 * std::numbers::pi * nFreqHz / kRate;
        for (long i = 0; i < kToneFrames; ++i) {
            m_samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * Envelope(i) * std::sin(m_dPhase)));
            m_dPhase = std::fmod(m_dPhase + dStep, 2 * std::numbers::pi);
        }
        if (!m_device.Write(m_samples.data(), m_samples.size()))
            return false;
        written = Clock::now();
        nBuffered = m_device.Buffered();
        return true;
    });
    m_handOff.m_bFailed = !bOk;
    if (!bOk) {
        // Nothing handed over will be heard.
        m_handOff.m_heardBy = std::min(m_handOff.m_heardBy, Clock::now());
        return;
    }
    // A device clock a little faster than the caller's would otherwise
    // drain the device bit by bit until it runs dry; tones the caller
    // counted but that were pushed out while the device was stuck are
    // taken off the same way. A millisecond a tone is far more than clocks
    // differ by; a device whose position runs well ahead of the clock (a
    // file that takes everything at once, as Wine reports it) does not play
    // in real time, and is not followed further.
    if (nBuffered > 0) {
        const Clock::time_point heardBy = written + FramesTime(nBuffered)
            + static_cast<long>(m_handOff.m_tones.size()) * CWaveOutHandOff::kToneTime;
        m_handOff.m_heardBy = std::max(std::min(m_handOff.m_heardBy, heardBy), m_handOff.m_heardBy - kMaxPullIn);
    }
}

void CWaveOutWriter::Run()
{
    std::unique_lock lock(m_handOff.m_mutex);
    for (;;) {
        const bool bIdle = m_device.IsOpen() && !m_handOff.m_bHeld;
        // Tones handed over before the stop are still written.
        if (!m_handOff.m_tones.empty()) {
            const int nFreqHz = m_handOff.m_tones.front();
            m_handOff.m_tones.pop_front();
            Sound(lock, nFreqHz);
        } else if (m_handOff.m_bStop) {
            break;
        } else if (std::exchange(m_handOff.m_bOpenWanted, false)) {
            if (!m_device.IsOpen())
                m_handOff.m_bFailed = !Call(lock, [this] { return Open(); });
        } else if (bIdle && Clock::now() >= m_handOff.m_closeAt) {
            Call(lock, [this] {
                m_device.Drain();
                return true;
            });
        } else if (bIdle) {
            m_handOff.m_work.wait_until(lock, m_handOff.m_closeAt);
        } else {
            m_handOff.m_work.wait(lock);
        }
    }
    Call(lock, [this] {
        m_device.Close();
        return true;
    });
    m_handOff.m_bFinished = true;
    m_handOff.m_finished.notify_all();
}

} // namespace

void RunWaveOutWriter(CWaveOutHandOff& handOff)
{
    // Woken for a tone, the thread goes ahead of busy work at once.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    CWaveOutWriter(handOff).Run();
}

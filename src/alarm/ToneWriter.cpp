#include "ToneWriter.h"

#include "ToneHandOff.h"
#include "alarm/ToneDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

using TimePoint = CToneHandOff::TimePoint;
using std::chrono::microseconds;

constexpr unsigned kRate = CToneDevice::kRate;
constexpr long kToneFrames = kRate * CToneOutput::kToneMs / 1000;
constexpr long kFadeFrames = kRate / 400; // 2.5 ms
constexpr double kAmplitude = 0.7 * 32767;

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

class CToneWriter {
public:
    CToneWriter(CToneHandOff& handOff, CToneDevice& device)
        : m_handOff(handOff), m_clock(*handOff.m_pClock), m_device(device)
    {
    }
    void Run();

private:
    // Runs fn, which calls the device, with the lock released, and marks the time
    // it began for IsAnswering().
    template <class Fn>
    bool Call(std::unique_lock<std::mutex>& lock, Fn fn);
    bool Open();
    void Sound(std::unique_lock<std::mutex>& lock, const CToneHandOff::CTone& tone);

    CToneHandOff& m_handOff;
    CToneClock& m_clock;
    CToneDevice& m_device;
    double m_dPhase = 0;
    // Made before the first lock, so that no allocation holds up the caller.
    std::vector<std::int16_t> m_samples = std::vector<std::int16_t>(kToneFrames);
};

template <class Fn>
bool CToneWriter::Call(std::unique_lock<std::mutex>& lock, Fn fn)
{
    m_handOff.m_callSince = m_clock.Now();
    lock.unlock();
    const bool bOk = fn();
    lock.lock();
    m_handOff.m_callSince.reset();
    return bOk;
}

bool CToneWriter::Open()
{
    m_dPhase = 0;
    return m_device.Open();
}

void CToneWriter::Sound(std::unique_lock<std::mutex>& lock, const CToneHandOff::CTone& tone)
{
    TimePoint written;
    long nBuffered = 0;
    const bool bOk = Call(lock, [&] {
        if (!m_device.IsOpen() && !Open())
            return false;
        const double dStep = 2 * std::numbers::pi * tone.nFreqHz / kRate;
        const double dAmplitude = kAmplitude * tone.dLevel;
        for (long i = 0; i < kToneFrames; ++i) {
            m_samples[i] = static_cast<std::int16_t>(std::lround(dAmplitude * Envelope(i) * std::sin(m_dPhase)));
            m_dPhase = std::fmod(m_dPhase + dStep, 2 * std::numbers::pi);
        }
        if (!m_device.Write(m_samples.data(), m_samples.size()))
            return false;
        written = m_clock.Now();
        nBuffered = m_device.Buffered();
        return true;
    });
    m_handOff.m_bFailed = !bOk;
    if (!bOk) {
        // Nothing handed over will be heard.
        m_handOff.m_heardBy = std::min(m_handOff.m_heardBy, m_clock.Now());
        return;
    }
    // A device clock a little faster than the caller's would otherwise
    // drain the device bit by bit until it runs dry; tones the caller
    // counted but that were pushed out while the device was stuck are
    // taken off the same way, within what the device allows.
    if (nBuffered > 0) {
        const TimePoint heardBy = written + FramesTime(nBuffered)
                                  + static_cast<long>(m_handOff.m_tones.size()) * CToneHandOff::kToneTime;
        TimePoint pulledIn = std::min(m_handOff.m_heardBy, heardBy);
        if (const std::optional<std::chrono::milliseconds> maxPullIn = m_device.MaxPullIn())
            pulledIn = std::max(pulledIn, m_handOff.m_heardBy - *maxPullIn);
        m_handOff.m_heardBy = pulledIn;
    }
}

void CToneWriter::Run()
{
    std::unique_lock lock(m_handOff.m_mutex);
    for (;;) {
        const bool bIdle = m_device.IsOpen() && !m_handOff.m_bHeld;
        // Tones handed over before the stop are still written.
        if (!m_handOff.m_tones.empty()) {
            const CToneHandOff::CTone tone = m_handOff.m_tones.front();
            m_handOff.m_tones.pop_front();
            Sound(lock, tone);
        } else if (m_handOff.m_bStop) {
            break;
        } else if (std::exchange(m_handOff.m_bOpenWanted, false)) {
            if (!m_device.IsOpen())
                m_handOff.m_bFailed = !Call(lock, [this] { return Open(); });
        } else if (bIdle && m_clock.Now() >= m_handOff.m_closeAt) {
            Call(lock, [this] {
                m_device.Drain();
                return true;
            });
        } else {
            m_clock.WaitUntil(m_handOff.m_work, lock, bIdle ? std::optional(m_handOff.m_closeAt) : std::nullopt);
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

void RunToneWriter(CToneHandOff& handOff, CToneDevice& device)
{
    device.OnSoundThread();
    CToneWriter(handOff, device).Run();
}

#include "sound/AlsaToneOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kRate = 48000;
constexpr std::size_t kToneFrames = kRate / 20;  // 50 ms
constexpr std::size_t kFadeFrames = kRate / 400; // 2.5 ms
constexpr std::chrono::microseconds kToneTime{1000000 * kToneFrames / kRate};
constexpr unsigned kLatencyUs = 60000;
constexpr int kIdleCloseMs = 1000;
constexpr double kAmplitude = 0.7 * 32767;
constexpr int kMinFreq = 37;
constexpr int kMaxFreq = 15000;

// Raised-cosine envelope: 0 at both ends of the tone, 1 in between.
double Envelope(std::size_t nFrame)
{
    const std::size_t nFromEdge = std::min(nFrame, kToneFrames - 1 - nFrame);
    if (nFromEdge >= kFadeFrames)
        return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(nFromEdge) / kFadeFrames);
}

} // namespace

CAlsaToneOutput::CAlsaToneOutput()
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleCloseMs);
    QObject::connect(&m_idleTimer, &QTimer::timeout, [this] { m_pcm.Drain(); });
}

bool CAlsaToneOutput::Tone(int nFreqHz)
{
    if (nFreqHz < kMinFreq || nFreqHz > kMaxFreq)
        return false;
    if (!m_pcm.IsOpen()) {
        if (!m_pcm.Open(kRate, 1, kLatencyUs))
            return false;
        m_dPhase = 0;
        m_heardBy = Clock::now();
    }

    const double dStep = 2 * std::numbers::pi * nFreqHz / kRate;
    std::vector<std::int16_t> samples(kToneFrames);
    for (std::size_t i = 0; i < kToneFrames; ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * Envelope(i) * std::sin(m_dPhase)));
        m_dPhase = std::fmod(m_dPhase + dStep, 2 * std::numbers::pi);
    }

    const Clock::time_point now = Clock::now();
    if (m_heardBy < now)
        m_heardBy = now; // everything has been heard: start afresh
    else if (m_heardBy - now > kToneTime)
        std::this_thread::sleep_until(m_heardBy - kToneTime);
    if (!m_pcm.Write(samples.data(), samples.size())) {
        m_idleTimer.stop();
        return false;
    }
    m_heardBy += kToneTime;
    // A device clock a little faster than this one would otherwise drain
    // the device bit by bit until it runs dry.
    const long nBuffered = m_pcm.Buffered();
    if (nBuffered > 0)
        m_heardBy = std::min(m_heardBy, Clock::now() + std::chrono::microseconds(1000000L * nBuffered / kRate));
    m_idleTimer.start();
    return true;
}

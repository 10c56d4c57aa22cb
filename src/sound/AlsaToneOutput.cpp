#include "AlsaToneOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr unsigned kRate = 48000;
constexpr std::size_t kToneFrames = kRate / 20;  // 50 ms
constexpr std::size_t kFadeFrames = kRate / 400; // 2.5 ms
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
    }

    const double dStep = 2 * std::numbers::pi * nFreqHz / kRate;
    std::vector<std::int16_t> samples(kToneFrames);
    for (std::size_t i = 0; i < kToneFrames; ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * Envelope(i) * std::sin(m_dPhase)));
        m_dPhase = std::fmod(m_dPhase + dStep, 2 * std::numbers::pi);
    }
    if (!m_pcm.Write(samples.data(), samples.size())) {
        m_idleTimer.stop();
        return false;
    }
    m_idleTimer.start();
    return true;
}

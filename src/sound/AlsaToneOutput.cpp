#include "sound/AlsaToneOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr unsigned kRate = 48000;
constexpr long kToneFrames = kRate * CToneOutput::kToneMs / 1000;
constexpr long kFadeFrames = kRate / 400; // 2.5 ms
constexpr milliseconds kToneTime{CToneOutput::kToneMs};
// The next tone is due while this much is still to be heard.
constexpr milliseconds kLeadTime = kToneTime + milliseconds(15);
// A call this much before the next tone is due goes ahead at once: timers
// may fire a little early.
constexpr milliseconds kEarlyAllowed{10};
// Room for a tone, the lead, an early call and the tone after it.
constexpr unsigned kLatencyUs = 150000;
constexpr int kIdleCloseMs = 1000;
constexpr double kAmplitude = 0.7 * 32767;
constexpr int kMinFreq = 37;
constexpr int kMaxFreq = 15000;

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

} // namespace

CAlsaToneOutput::CAlsaToneOutput()
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleCloseMs);
    QObject::connect(&m_idleTimer, &QTimer::timeout, [this] { m_pcm.Drain(); });
}

bool CAlsaToneOutput::Open()
{
    if (!m_pcm.Open(kRate, 1, kLatencyUs))
        return false;
    m_dPhase = 0;
    m_heardBy = m_nextDue = Clock::now();
    return true;
}

bool CAlsaToneOutput::Tone(int nFreqHz)
{
    if (nFreqHz < kMinFreq || nFreqHz > kMaxFreq)
        return false;
    if (!m_pcm.IsOpen() && !Open())
        return false;

    const double dStep = 2 * std::numbers::pi * nFreqHz / kRate;
    std::vector<std::int16_t> samples(kToneFrames);
    for (long i = 0; i < kToneFrames; ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * Envelope(i) * std::sin(m_dPhase)));
        m_dPhase = std::fmod(m_dPhase + dStep, 2 * std::numbers::pi);
    }

    const Clock::time_point now = Clock::now();
    if (m_heardBy < now)
        m_heardBy = now; // everything has been heard: start afresh
    else if (now < m_nextDue - kEarlyAllowed)
        std::this_thread::sleep_until(m_nextDue - kEarlyAllowed);
    if (!m_pcm.Write(samples.data(), samples.size())) {
        m_idleTimer.stop();
        return false;
    }
    m_heardBy += kToneTime;

    const Clock::time_point written = Clock::now();
    const long nBuffered = m_pcm.Buffered();
    // A device clock a little faster than this one would otherwise drain
    // the device bit by bit until it runs dry.
    if (nBuffered > 0)
        m_heardBy = std::min(m_heardBy, written + FramesTime(nBuffered));
    m_nextDue = m_heardBy - kLeadTime;
    // The next tone must fit into the device's buffer even when its call
    // comes early, or the write would wait.
    const long nRoomFrames = kToneFrames + kRate * kEarlyAllowed.count() / 1000;
    const long nBeyondRoom = nBuffered - (m_pcm.BufferFrames() - nRoomFrames);
    if (nBeyondRoom > 0)
        m_nextDue = std::max(m_nextDue, written + FramesTime(nBeyondRoom));
    if (!m_bHeld)
        m_idleTimer.start();
    return true;
}

int CAlsaToneOutput::MsUntilNextTone() const
{
    const Clock::time_point now = Clock::now();
    if (!m_pcm.IsOpen() || m_heardBy <= now || m_nextDue <= now)
        return 0;
    return static_cast<int>(std::chrono::ceil<milliseconds>(m_nextDue - now).count());
}

bool CAlsaToneOutput::Prepare()
{
    if (!m_pcm.IsOpen() && !Open())
        return false;
    m_bHeld = true;
    m_idleTimer.stop();
    return true;
}

void CAlsaToneOutput::Release()
{
    m_bHeld = false;
    if (!m_pcm.IsOpen())
        return;
    if (m_heardBy <= Clock::now()) {
        m_idleTimer.stop();
        m_pcm.Drain();
    } else {
        m_idleTimer.start();
    }
}

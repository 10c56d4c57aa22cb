#include "sound/AlsaPcm.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
}

} // namespace

CAlsaPcm::~CAlsaPcm()
{
    Close();
}

bool CAlsaPcm::Open(unsigned nRate, unsigned nChannels, unsigned nLatencyUs)
{
    SilenceAlsa();
    Close();
    // Opened non-blocking so that a device held by another program fails at
    // once instead of hanging; writes then block as usual.
    snd_pcm_t* pPcm = nullptr;
    if (snd_pcm_open(&pPcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return false;
    if (snd_pcm_nonblock(pPcm, 0) < 0
        || snd_pcm_set_params(pPcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, nChannels, nRate, 1, nLatencyUs)
               < 0) {
        snd_pcm_close(pPcm);
        return false;
    }
    snd_pcm_uframes_t nBufferFrames = 0;
    snd_pcm_uframes_t nPeriodFrames = 0;
    if (snd_pcm_get_params(pPcm, &nBufferFrames, &nPeriodFrames) < 0) {
        snd_pcm_close(pPcm);
        return false;
    }
    m_pPcm = pPcm;
    m_nChannels = nChannels;
    m_nBufferFrames = static_cast<long>(nBufferFrames);
    return true;
}

bool CAlsaPcm::Write(const std::int16_t* pSamples, std::size_t nFrames)
{
    if (!m_pPcm)
        return false;
    int nFailures = 0;
    while (nFrames > 0) {
        const snd_pcm_sframes_t nWritten = snd_pcm_writei(m_pPcm, pSamples, nFrames);
        if (nWritten < 0) {
            // One recovery per failure; a device that keeps failing is given up.
            if (++nFailures > 3 || snd_pcm_recover(m_pPcm, static_cast<int>(nWritten), 1) < 0) {
                Close();
                return false;
            }
            continue;
        }
        nFailures = 0;
        pSamples += static_cast<std::size_t>(nWritten) * m_nChannels;
        nFrames -= static_cast<std::size_t>(nWritten);
    }
    // The stream starts by itself only once the buffer is full; a short
    // sound must be heard now.
    if (snd_pcm_state(m_pPcm) == SND_PCM_STATE_PREPARED && snd_pcm_start(m_pPcm) < 0) {
        Close();
        return false;
    }
    return true;
}

long CAlsaPcm::Delay()
{
    snd_pcm_sframes_t nDelay = 0;
    if (!m_pPcm || snd_pcm_delay(m_pPcm, &nDelay) < 0 || nDelay < 0)
        return 0;
    return static_cast<long>(nDelay);
}

long CAlsaPcm::Buffered()
{
    if (!m_pPcm)
        return 0;
    const snd_pcm_sframes_t nAvail = snd_pcm_avail(m_pPcm);
    if (nAvail < 0 || nAvail >= m_nBufferFrames)
        return 0;
    return m_nBufferFrames - static_cast<long>(nAvail);
}

void CAlsaPcm::Drain()
{
    if (m_pPcm)
        snd_pcm_drain(m_pPcm);
    Close();
}

void CAlsaPcm::Close()
{
    if (m_pPcm)
        snd_pcm_close(m_pPcm);
    m_pPcm = nullptr;
}

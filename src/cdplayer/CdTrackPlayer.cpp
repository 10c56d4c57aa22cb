/*
 * Runs a worker thread that moves sectors from a CCdTrackReader to the sound device until the
 * track ends, an error occurs or Stop() is called. The worker shares only two atomics with the
 * other thread: the stop flag and the count of frames heard.
 */
#include "CdTrackPlayer.h"

#include "CdTrackReader.h"
#include "sound/AlsaPcm.h"

#include <utility>
#include <vector>

namespace {

constexpr unsigned kLatencyUs = 250000;
constexpr std::size_t kSectorsPerRead = 4; // about 53 ms of sound

} // namespace

CCdTrackPlayer::CCdTrackPlayer(std::string strDrive, int nTrack) : m_strDrive(std::move(strDrive)), m_nTrack(nTrack) {}

CCdTrackPlayer::~CCdTrackPlayer()
{
    Stop();
}

void CCdTrackPlayer::Start()
{
    if (!m_worker.joinable())
        m_worker = std::thread([this] { Run(); });
}

void CCdTrackPlayer::Stop()
{
    // Must be set before the join, or the worker would play on to the track's end. It stays set,
    // so a later Start() plays nothing.
    m_bStop = true;
    if (m_worker.joinable())
        m_worker.join();
}

int CCdTrackPlayer::ElapsedSeconds() const
{
    return static_cast<int>(m_nFramesHeard / CCdTrackReader::kRate);
}

void CCdTrackPlayer::Run()
{
    CCdTrackReader reader;
    std::string strError;
    if (!reader.Open(m_strDrive, m_nTrack, strError)) {
        emit Failed(QString::fromStdString(strError));
        return;
    }
    CAlsaPcm pcm;
    if (!pcm.Open(CCdTrackReader::kRate, CCdTrackReader::kChannels, kLatencyUs)) {
        emit Failed(tr("Can't open the sound device."));
        return;
    }

    std::vector<std::int16_t> samples;
    std::int64_t nFramesWritten = 0;
    while (!m_bStop) {
        if (!reader.Read(kSectorsPerRead, samples)) {
            emit Failed(tr("Can't read track %1 of the CD.").arg(m_nTrack));
            return;
        }
        if (samples.empty()) {
            pcm.Drain();
            // After draining nothing is left in the device, so the count needs no delay taken off.
            m_nFramesHeard = nFramesWritten;
            emit Finished();
            return;
        }
        const std::size_t nFrames = samples.size() / CCdTrackReader::kChannels;
        if (!pcm.Write(samples.data(), nFrames)) {
            emit Failed(tr("Can't play on the sound device."));
            return;
        }
        if (nFramesWritten == 0)
            emit Playing();
        nFramesWritten += static_cast<std::int64_t>(nFrames);
        // Frames still queued are not heard yet: 88200 written with 11025 waiting gives 77175,
        // shown as 1 second.
        m_nFramesHeard = nFramesWritten - pcm.Delay();
    }
}

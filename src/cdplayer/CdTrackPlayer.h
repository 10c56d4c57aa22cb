#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// Plays one audio track of a disc through ALSA's "default" PCM, reading and
// playing on a thread of its own so that the window stays alive. Its signals
// arrive on the thread that created it.
class CCdTrackPlayer : public QObject {
    Q_OBJECT

public:
    // strDrive is a device or an image path (a trailing "/" ignored), nTrack
    // the one-based track number.
    CCdTrackPlayer(std::string strDrive, int nTrack);
    // Stops playing and waits for the worker.
    ~CCdTrackPlayer() override;

    void Start();
    // Silences the sound at once and waits for the worker.
    void Stop();
    // Seconds of the track heard so far.
    int ElapsedSeconds() const;

signals:
    // The track's first sound has gone to the sound device.
    void Playing();
    // The whole track has been heard.
    void Finished();
    // The track could not be read or played; strMessage tells the user why.
    void Failed(const QString& strMessage);

private:
    void Run();

    std::string m_strDrive;
    int m_nTrack;
    std::atomic<bool> m_bStop{false};
    std::atomic<std::int64_t> m_nFramesHeard{0};
    std::thread m_worker;
};

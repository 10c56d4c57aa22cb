#pragma once

#include "sound/AlsaPcm.h"
#include "sound/ToneOutput.h"

#include <QTimer>

#include <chrono>

// Sounds tones as a sine on ALSA's "default" PCM, 48 kHz mono.
//
// Each tone is 50 ms of a sine whose phase carries on from the tone before,
// shaped by a fade-in and a fade-out of 2.5 ms, so tones of any frequency
// follow one another without a click. The device is opened on the first
// tone and stays open while tones keep coming, so a run of them sounds
// continuously.
//
// Tone() keeps pace with real time on any device, including one that takes
// data at once (a file, the null device): it keeps the moment by which
// everything queued so far will have been heard, and before queuing the
// next tone it sleeps until no more than one tone is still ahead. A run of
// 50 ms tones therefore takes 50 ms of wall time per tone without spinning.
// A device that reports what it still holds pulls that moment in when it
// plays faster than the clock, so it never runs dry; a device buffer of
// little more than one tone keeps it from running far ahead either. The
// moment starts afresh when the device is opened and after a pause longer
// than what was queued.
//
// One second after the last tone the device is closed again (by a timer,
// so the object must live on a thread with an event loop, as the window's
// does), leaving the sound device free while nothing beeps; the destructor
// closes it too. Without a device every Tone() fails within milliseconds
// and prints nothing.
class CAlsaToneOutput : public CToneOutput {
public:
    CAlsaToneOutput();
    // False for a frequency outside 37-15000 Hz or when the device cannot
    // be opened or written; the next call tries the device again.
    bool Tone(int nFreqHz) override;

private:
    using Clock = std::chrono::steady_clock;

    CAlsaPcm m_pcm;
    double m_dPhase = 0;
    // When everything queued so far will have been heard.
    Clock::time_point m_heardBy;
    QTimer m_idleTimer;
};

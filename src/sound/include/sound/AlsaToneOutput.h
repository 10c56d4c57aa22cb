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
// tone (or by Prepare()) and stays open while tones keep coming, so a run of
// them sounds continuously.
//
// Tone() only queues: the device's buffer holds two tones and a margin, so
// the write returns at once. The pace comes from the caller's timer, which
// MsUntilNextTone() sets to keep real time on any device, including one
// that takes data at once (a file, the null device): it keeps the moment by
// which everything queued so far will have been heard, and the next tone is
// due when one tone and 15 ms are still to be heard, which leaves a late
// timer that long before the sound runs dry. A device that reports what it
// still holds pulls that moment in when it plays faster than the clock, and
// a device whose buffer is too small for two tones puts the next one off
// until it has room, so Tone() does not wait on it. A caller that calls
// Tone() back to back is held to the same pace: Tone() sleeps while it is
// more than 10 ms early. The moment starts afresh when the device is opened
// and after a pause longer than what was queued.
//
// One second after the last tone the device is closed again (by a timer,
// so the object must live on a thread with an event loop, as the window's
// does), leaving the sound device free while nothing beeps; Prepare() keeps
// it open until Release(). The destructor closes it too. Without a device
// every Tone() fails within milliseconds and prints nothing.
class CAlsaToneOutput : public CToneOutput {
public:
    CAlsaToneOutput();
    // False for a frequency outside 37-15000 Hz or when the device cannot
    // be opened or written; the next call tries the device again.
    bool Tone(int nFreqHz) override;
    int MsUntilNextTone() const override;
    // Opens the device now if it is not open. False when it cannot be.
    bool Prepare() override;
    // Closes the device at once when nothing is left to hear, else one
    // second later unless tones come again.
    void Release() override;

private:
    using Clock = std::chrono::steady_clock;

    bool Open();

    CAlsaPcm m_pcm;
    double m_dPhase = 0;
    // When everything queued so far will have been heard.
    Clock::time_point m_heardBy;
    // When the next tone should be queued.
    Clock::time_point m_nextDue;
    // Kept open by Prepare() until Release().
    bool m_bHeld = false;
    QTimer m_idleTimer;
};

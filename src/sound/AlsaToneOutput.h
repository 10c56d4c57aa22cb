#pragma once

#include "AlsaPcm.h"
#include "ToneOutput.h"

#include <QTimer>

// Sounds tones as a sine on ALSA's "default" PCM, 48 kHz mono.
//
// Each tone is 50 ms of a sine whose phase carries on from the tone before,
// shaped by a fade-in and a fade-out of 2.5 ms, so tones of any frequency
// follow one another without a click. The device is opened on the first
// tone and stays open while tones keep coming, so a run of them sounds
// continuously; its buffer holds little more than one tone, so Tone()
// waits for room while the previous tone plays and never runs far ahead of
// what is heard. One second after the last tone the device is closed again
// (by a timer, so the object must live on a thread with an event loop, as
// the window's does), leaving the sound device free while nothing beeps;
// the destructor closes it too. Without a device every Tone() fails within
// milliseconds and prints nothing.
class CAlsaToneOutput : public CToneOutput {
public:
    CAlsaToneOutput();
    // False for a frequency outside 37-15000 Hz or when the device cannot
    // be opened or written; the next call tries the device again.
    bool Tone(int nFreqHz) override;

private:
    CAlsaPcm m_pcm;
    double m_dPhase = 0;
    QTimer m_idleTimer;
};

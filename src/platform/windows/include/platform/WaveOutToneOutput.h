#pragma once

#include "alarm/PacedToneOutput.h"

// Sounds tones as a sine through waveOut on the wave mapper's device, 48 kHz
// mono, as CPacedToneOutput does on any device.
//
// The device holds at most three tones, and at most three more wait for a
// device that does not take them. The sound thread runs at a high priority,
// so it goes ahead of busy work when woken for a tone. Without a device
// every attempt fails within milliseconds.
class CWaveOutToneOutput : public CPacedToneOutput {
public:
    CWaveOutToneOutput();
};

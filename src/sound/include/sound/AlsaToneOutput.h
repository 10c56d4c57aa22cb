#pragma once

#include "alarm/PacedToneOutput.h"

// Sounds tones as a sine on ALSA's "default" PCM, 48 kHz mono, as
// CPacedToneOutput does on any device.
//
// The device's buffer holds two tones and a margin, no more than the three
// tones that may wait for it, so Stop is heard at once. The sound thread
// asks for a short time slice, so it writes a prepared device's first tone
// within a millisecond or so. A device whose buffer is too small for the
// caller's lead has the thread wait for room, which keeps the buffer full.
// Without a device every attempt fails within milliseconds and prints
// nothing.
class CAlsaToneOutput : public CPacedToneOutput {
public:
    CAlsaToneOutput();
};

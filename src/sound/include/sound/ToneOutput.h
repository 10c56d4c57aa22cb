#pragma once

// Sounds short tones: the alarm's beep.
class CToneOutput {
public:
    virtual ~CToneOutput() = default;
    // Sounds one tone of nFreqHz (37-15000 Hz) for 50 ms and returns when it
    // has been handed to the sound device. False when it could not sound.
    virtual bool Tone(int nFreqHz) = 0;
};

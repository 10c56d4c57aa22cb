#pragma once

// Sounds short tones: the alarm's beep.
//
// A beep is a run of tones driven by a timer: call Tone(), then call it
// again MsUntilNextTone() milliseconds later, and so on. Tone() queues its
// tone after what is still to be heard and returns without waiting for it.
class CToneOutput {
public:
    // How long one tone sounds.
    static constexpr int kToneMs = 50;

    virtual ~CToneOutput() = default;

    // Queues one tone of nFreqHz (37-15000 Hz), kToneMs long, at dLevel of
    // full loudness (0 to 1), after whatever is still to be heard, and
    // returns once the sound device holds it. It
    // does not wait for the tone to be heard; only when called well before
    // MsUntilNextTone() says may it wait for that moment. False when it
    // could not sound.
    virtual bool Tone(int nFreqHz, double dLevel) = 0;

    // Milliseconds from now until the next Tone() is due: late enough not to
    // run ahead of what is heard, early enough that the next tone follows
    // without a gap. 0 when nothing is left to hear. This base version asks
    // for one tone's length, for outputs that keep no account of the time.
    virtual int MsUntilNextTone() const { return kToneMs; }

    // Gets the sound device ready and keeps it ready until Release(), so
    // that the next Tone() sounds at once. It never waits for the device:
    // false only when the device is already known to fail; Tone() then
    // still tries it on demand. This base version has nothing to get ready.
    virtual bool Prepare() { return true; }

    // False while the sound device has held one call (opening it, setting
    // it up, writing, draining) for more than kAnswerMs, or when its last
    // attempt failed: the alarm is not being heard. Tones handed over
    // meanwhile are kept trying. This base version always answers.
    static constexpr int kAnswerMs = 1000;
    virtual bool IsAnswering() const { return true; }

    // Ends Prepare(): the device is let go as soon as nothing is left to
    // hear, as after any tone.
    virtual void Release() {}
};

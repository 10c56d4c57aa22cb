#pragma once

#include "alarm/ToneClock.h"
#include "alarm/ToneDevice.h"
#include "alarm/ToneOutput.h"

#include <memory>
#include <thread>

struct CToneHandOff;

// Sounds tones as a sine on a CToneDevice, paced by the caller's timer.
//
// Each tone is 50 ms of a sine whose phase carries on from the tone before,
// shaped by a fade-in and a fade-out of 2.5 ms, so tones of any frequency
// follow one another without a click. The device is opened on the first
// tone (or by Prepare()) and stays open while tones keep coming, so a run of
// them sounds continuously.
//
// Every device call runs on a sound thread of the output's own, so that a
// device that hangs (a stuck sound server, a Bluetooth or USB device gone
// silent) never holds the caller: Tone(), Prepare() and Release() only hand
// work over and wake the thread. At most three tones wait for a device that
// does not take them; a newer one pushes out the oldest.
//
// The pace comes from the caller's timer, which MsUntilNextTone() sets to
// keep real time on any device, including one that takes data at once (a
// file, the null device): it keeps the moment by which everything handed
// over so far will have been heard, and the next tone is due when one tone
// and 15 ms are still to be heard, which leaves a late timer that long
// before the sound runs dry. A device that reports what it still holds
// pulls that moment in when it plays faster than the clock, by no more than
// its MaxPullIn() a tone. A caller that calls Tone() back to back is held
// to the same pace: Tone() sleeps while it is more than 10 ms early. The
// moment starts afresh after a pause longer than what was handed over.
// While the thread is stuck in one call for longer than a tone,
// MsUntilNextTone() asks for one tone's length rather than for nothing.
//
// One second after the last tone the thread drains the device and closes
// it, leaving the sound device free while nothing beeps; Prepare() keeps it
// open until Release(). The destructor closes it too, or, when the thread
// stays stuck in the device, leaves the thread behind with the device.
//
// Every moment above is read on pClock, and every wait is made on it.
class CPacedToneOutput : public CToneOutput {
public:
    explicit CPacedToneOutput(std::unique_ptr<CToneDevice> pDevice,
                              std::shared_ptr<CToneClock> pClock = SteadyToneClock());
    // Asks the thread to stop and waits for it a short while only.
    ~CPacedToneOutput() override;
    CPacedToneOutput(const CPacedToneOutput&) = delete;
    CPacedToneOutput& operator=(const CPacedToneOutput&) = delete;

    // False for a frequency outside 37-15000 Hz, or when the device's last
    // attempt failed; the tone is handed over all the same, so the thread
    // tries the device again with each call.
    bool Tone(int nFreqHz, double dLevel) override;
    int MsUntilNextTone() const override;
    // Has the thread open the device if it is not open.
    bool Prepare() override;
    bool IsAnswering() const override;
    // Closes the device at once when nothing is left to hear, else one
    // second later unless tones come again.
    void Release() override;

private:
    std::shared_ptr<CToneHandOff> m_pHandOff;
    std::thread m_thread;
};

#pragma once

class CToneDevice;
struct CToneHandOff;

// The body of CPacedToneOutput's sound thread, the only place that calls
// the device: it opens the device when Prepare() or a tone asks for it,
// writes each tone handed over, closes the device when its idle deadline
// passes (after draining it) or when asked to stop (once the tones handed
// over are written, without waiting for them to be heard), and reports
// every outcome in handOff. Returns once asked to stop.
void RunToneWriter(CToneHandOff& handOff, CToneDevice& device);

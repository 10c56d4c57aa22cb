#pragma once

class CAlarmRun;

// A key pressed in the main window, as far as the rules below tell keys
// apart. A mnemonic is an Alt+letter (or a letter on a button) that
// presses a control.
enum class EWindowKey { Escape, Enter, Mnemonic, Other };

// What the window does with a key.
enum class EKeyAction {
    Pass,              // the window's own handling
    Swallow,           // nothing
    AskQuitWhileArmed, // ask, and quit (ending the alarm) when the user agrees
    ConfirmQuit,       // quit once the week is saved or given up
};

// While it rings, Escape, Enter and every mnemonic but Run's and Test's
// (Stop and Snooze then) do nothing, so no key hides or ends the window.
// While armed, Escape, and Enter on anything but a push button, would end
// the program and the alarm with it: the user is asked first. Otherwise
// Escape would end the program at once, so the week is offered for saving.
EKeyAction WindowKeyAction(const CAlarmRun& run, EWindowKey key, bool bOnPushButton, bool bRunOrTestMnemonic);

"""Escape and Return while Test beeps leave the window and the beep alone;
the Test button, then named Stop, ends the beep."""

from harness import Atspi, check, eventually, fail, has_state, note, run, sounding, wait_until


def test(app):
    if not has_state(app.control(None, "Beep"), Atspi.StateType.CHECKED):
        fail("Beep is not checked at start: today's entry does not beep")
    test_button = app.control("push button", "Test")
    # A click, as the slot behind Test keeps ringing until Stop: an
    # accessibility action would wait for its reply all that time.
    app.click(test_button)
    wait_until(sounding, 5, "pressing Test on the Beep day made no sound")
    note("Test beeps")
    check(test_button.get_name() == "Stop",
          f'while beeping the Test button reads "{test_button.get_name()}" to a screen reader, not "Stop"')

    app.activate()
    app.key("Escape")
    app.key("Return")
    # Keys are handled in order: once a Tab after them has moved the focus,
    # Escape and Return have had their effect, if any.
    app.key_moving_focus("Tab")
    app.require_alive("after Escape and Return while beeping")
    check(app.window_viewable(), "Escape and Return while beeping took the window off the screen")
    check(sounding(), "the beep stopped after Escape and Return")

    app.act(test_button, "Press")
    check(eventually(lambda: not sounding(0.3), 1.5), "pressing Stop did not end the beep within a second")
    app.require_alive("when Stop ended the beep")
    check(eventually(lambda: test_button.get_name() == "Test", 2),
          f'after the beep the button reads "{test_button.get_name()}" to a screen reader, not "Test"')


run(test)

"""Minimising while an alarm is armed hides the window into the notification
area: the program and its countdown go on, and a double-click on the icon
brings the window back and takes the icon away."""

import time

from harness import check, click_window, eventually, fail, note, pump, run, seconds_left, wait_until

# Seconds the countdown runs at least while the window is hidden.
HIDDEN = 2


def test(app):
    run_button = app.control("push button", "Run")
    app.act(run_button, "Press")
    armed_at = wait_until(lambda: seconds_left(app.time_left()), 5,
                          'after Run, "Time left" shows no countdown: nothing was armed')
    read_at = time.monotonic()
    note(f'armed, "Time left" reads {app.time_left()!r}')
    check(run_button.get_name() == "Stop",
          f'while armed the Run button reads "{run_button.get_name()}" to a screen reader, not "Stop"')

    app.minimise()
    check(eventually(lambda: not app.alive() or not app.window_viewable(), 5),
          "the window stayed on the screen after minimising")
    app.require_alive("when minimised while armed: the window and the armed alarm were gone")
    icon = wait_until(app.tray_icon, 5, "no Dozemark icon appeared in the notification area after minimising")
    app.require_alive("in the notification area while armed")
    # The countdown has to run hidden for a while to show that it went on.
    pump(read_at + HIDDEN - time.monotonic())

    click_window(icon, repeat=2)
    if not eventually(app.window_viewable, 5):
        fail("double-clicking the tray icon did not bring the window back")
    check(eventually(lambda: app.tray_icon() is None, 5),
          "the tray icon stayed in the notification area after the window came back")
    left = seconds_left(app.time_left())
    passed = time.monotonic() - read_at
    note(f'restored, "Time left" reads {app.time_left()!r}, {passed:.1f} s after it read {armed_at} s')
    # Each reading may be up to a second behind the clock.
    check(left is not None and abs(armed_at - left - passed) <= 1.5,
          f'the countdown did not go on while hidden: "Time left" went from {armed_at} s to {left} s in'
          f" {passed:.1f} s")


run(test)

"""Minimising while an alarm is armed hides the window into the notification
area: the program and its countdown go on, and a double-click on the icon
brings the window back and takes the icon away."""

from harness import (check, click_window, eventually, fail, note, pump, run, seconds_left,
                     wait_until)


def test(app):
    run_button = app.control("push button", "Run")
    app.act(run_button, "Press")
    armed_at = wait_until(lambda: seconds_left(app.time_left()), 5,
                          'after Run, "Time left" shows no countdown: nothing was armed')
    note(f'armed, "Time left" reads {app.time_left()!r}')
    check(run_button.get_name() == "Stop",
          f'while armed the Run button reads "{run_button.get_name()}" to a screen reader, not "Stop"')

    app.minimise()
    pump(2)
    app.require_alive("within 2 s of being minimised while armed: the window and the armed alarm were gone")
    check(not app.window_viewable(), "the window stayed on the screen after minimising")
    icon = wait_until(app.tray_icon, 5, "no Dozemark icon appeared in the notification area after minimising")
    note(f'hidden, "Time left" reads {app.time_left()!r}')

    click_window(icon, repeat=2)
    if not eventually(app.window_viewable, 5):
        fail("double-clicking the tray icon did not bring the window back")
    check(eventually(lambda: app.tray_icon() is None, 5),
          "the tray icon stayed in the notification area after the window came back")
    left = seconds_left(app.time_left())
    note(f'restored, "Time left" reads {app.time_left()!r}')
    check(left is not None and left <= armed_at - 2,
          f'the countdown did not go on while hidden: "Time left" went from {armed_at} s to {left} s')


run(test)

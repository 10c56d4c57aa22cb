"""The Windows program under Wine, armed: Escape asks before quitting and No
keeps the alarm; minimising hides the window into the notification area while
the countdown goes on; the icon's menu restores it (the icon goes) and so
does a double-click; the menu's Exit, its last item, ends the program."""

import time

from harness import check, eventually, fail, note, wait_until
from win_harness import IDC_RUN, IDNO, run

# Seconds the countdown runs at least while the window is hidden.
HIDDEN = 2


def hidden_in_tray(app):
    app.minimise()
    if not eventually(lambda: app.window_state() == "hidden", 5):
        fail(f"minimising left the window {app.window_state()}")
    wait_until(app.tray_icon, 5, "minimising put no icon in the notification area")


def restored(app, how):
    check(eventually(lambda: app.window_state() == "visible", 5), f"{how} did not bring the window back")
    check(eventually(lambda: app.tray_icon() is None, 5), f"after {how} the tray icon stayed")


def test(app):
    app.click(IDC_RUN)
    armed_at = wait_until(app.countdown, 5, "after Run \"Time left\" shows no countdown")
    read_at = time.monotonic()

    app.key("Escape")
    text = app.wait_message_box(5, "Escape while armed")
    check(text.startswith("The alarm is set for ") and text.endswith("\nQuit Dozemark and cancel it?"),
          f"Escape while armed asked {text!r}")
    app.answer(IDNO)
    app.require_alive("after No to quitting while armed")
    check(app.caption(IDC_RUN) == "Stop", "after No to quitting the alarm is no longer armed")

    hidden_in_tray(app)
    app.require_alive("in the notification area while armed")
    time.sleep(max(0.0, read_at + HIDDEN - time.monotonic()))
    app.pick_tray_menu(last=False)
    restored(app, "Restore in the tray icon's menu")
    left = eventually(app.countdown, 3)
    passed = time.monotonic() - read_at
    note(f'restored, "Time left" reads {left} s, {passed:.1f} s after it read {armed_at} s')
    check(left is not None and abs(armed_at - left - passed) <= 2,
          f"the countdown did not go on while hidden: it went from {armed_at} s to {left} s in {passed:.1f} s")

    hidden_in_tray(app)
    app.click_tray_icon(repeat=2)
    restored(app, "a double-click on the tray icon")

    hidden_in_tray(app)
    app.pick_tray_menu(last=True)
    # Showing the armed entry sets its AM/PM from its time: in the afternoon
    # the week then reads changed since start, and Exit asks to save it.
    question = eventually(lambda: app.message_box() or not app.alive(), 3)
    if isinstance(question, str):
        check(question == "Save the week before quitting?", f"Exit in the tray icon's menu asked {question!r}")
        app.answer(IDNO)
    if not eventually(lambda: not app.alive(), 10):
        fail("Exit in the tray icon's menu did not end the program")
    check(app.process.returncode == 0, f"the program ended with status {app.process.returncode}, not 0")


run(test)

"""`dozemark --run --minimized WEEK` starts armed in the notification area
with no window on the screen, rings at the alarm's minute all the same, and
Exit in the tray menu ends it, sound and notification with it."""

from harness import (alarm_minute, check, eventually, fail, note, notifications_displayed, run, viewable,
                     weekday, windows_of, write_week)

ALARM = alarm_minute(ahead=5)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})


def windows_on_screen(app):
    icon = app.tray_icon()
    return [window for window in windows_of(app.pid) if window != icon and viewable(window)]


def test(app):
    # The window is shown or not before the alarm is armed.
    if not eventually(app.alarm_timer_armed, 5):
        app.require_alive("when started minimised")
        fail(f"`{app.command}` armed no alarm")
    check(not windows_on_screen(app), "started minimised, Dozemark showed a window on the screen")
    app.wait_ringing(ALARM)
    check(not windows_on_screen(app), "the alarm brought a window onto the screen")
    check(eventually(lambda: notifications_displayed() == 1, 3),
          f"the alarm sounds from the tray, but the desktop shows {notifications_displayed()} notifications, not one")

    menu = app.tray_menu()
    app.click(app.menu_item(menu, "Exit"))
    if not eventually(lambda: not app.alive(), 5):
        fail("Exit in the tray menu did not end Dozemark while its alarm rang")
    note(f"ended with status {app.exit_status()}")
    check(app.exit_status() == 0, f"Exit in the tray menu ended Dozemark with status {app.exit_status()}")
    check(eventually(lambda: notifications_displayed() == 0, 2),
          "after Exit the alarm's notification stayed on the screen, its Stop and Snooze leading nowhere")


run(test, ["--run", "--minimized", WEEK], hidden=True)

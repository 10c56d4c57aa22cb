"""Snooze from the tray menu while an armed alarm rings in the background:
the sound and its notification end, the alarm stays armed with the
countdown on the snooze, and it rings again when the snooze is over
(shortened through DOZEMARK_SNOOZE_SECONDS)."""

import time

from harness import (alarm_minute, check, click_window, eventually, fail, new_notification, note, notifications,
                     notifications_displayed, run, seconds_left, sounding, wait_until, weekday, write_week)

SNOOZE = 5
ALARM = alarm_minute(ahead=5)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})


def test(app):
    run_button = app.wait_armed_for(ALARM)
    app.minimise()
    icon = wait_until(app.tray_icon, 5, "no Dozemark icon appeared in the notification area after minimising")
    app.wait_ringing(ALARM)
    check(new_notification(set(), 3) is not None, f"the alarm at {ALARM:%H:%M} sounds, but the desktop shows no"
          " notification of it")

    menu = app.tray_menu()
    app.click(app.menu_item(menu, "Snooze 10 minutes"))
    snoozed_at = time.monotonic()
    app.check_silenced('"Snooze 10 minutes" in the tray menu')
    check(eventually(lambda: notifications_displayed() == 0, 2),
          f"after Snooze the alarm's notification stayed on the screen ({notifications_displayed()} shown)")
    check(run_button.get_name() == "Stop",
          f'after Snooze the Run button reads "{run_button.get_name()}", not "Stop": the alarm is no longer armed')

    click_window(icon, repeat=2)
    wait_until(app.window_viewable, 3, "double-clicking the tray icon did not bring the window back")
    text = app.time_left()
    left = seconds_left(text)
    if time.monotonic() - snoozed_at < SNOOZE - 1:
        check(left is not None and 0 < left <= SNOOZE,
              f'during a {SNOOZE} s snooze "Time left" reads {text!r}: the countdown does not show the snooze')
    note(f'{time.monotonic() - snoozed_at:.1f} s into the snooze "Time left" reads {text!r}')

    before = {nid for nid, _ in notifications()}
    if not eventually(sounding, SNOOZE + 3, interval=0):
        fail(f"{time.monotonic() - snoozed_at:.0f} s after a {SNOOZE} s snooze the alarm had not rung again")
    again = time.monotonic() - snoozed_at
    note(f"rang again {again:.1f} s after Snooze")
    check(again >= SNOOZE - 1.5, f"the alarm rang again {again:.1f} s after a {SNOOZE} s snooze")
    check(new_notification(before, 3) is not None, "the alarm rang again after Snooze without a notification")


run(test, ["--run", WEEK], env={"DOZEMARK_SNOOZE_SECONDS": str(SNOOZE)})

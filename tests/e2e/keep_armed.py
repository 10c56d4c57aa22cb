"""With Keep armed saved in the settings, stopping a ringing alarm with the
Stop button arms the next due entry by itself: tomorrow's, a day away."""

import datetime
import os

from harness import (HOME, alarm_minute, check, eventually, note, notifications_displayed, run, seconds_left,
                     weekday, write_week)

ALARM = alarm_minute(ahead=5)
TOMORROW = ALARM + datetime.timedelta(days=1)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM), weekday(TOMORROW)})

os.makedirs(os.path.join(HOME, ".config", "dozemark"), exist_ok=True)
with open(os.path.join(HOME, ".config", "dozemark", "dozemark.conf"), "w") as settings:
    settings.write("[General]\nKeepArmed=true\n")


def test(app):
    run_button = app.wait_armed_for(ALARM)
    app.wait_ringing(ALARM)
    app.act(run_button, "Press")
    app.check_silenced("the Stop button")
    check(eventually(lambda: notifications_displayed() == 0, 2),
          f"after Stop the alarm's notification stayed on the screen ({notifications_displayed()} shown)")

    def rearmed():
        return run_button.get_name() == "Stop" and seconds_left(app.time_left())

    left = eventually(rearmed, 3)
    note(f'after Stop the Run button reads "{run_button.get_name()}", "Time left" reads {app.time_left()!r}')
    check(left, f'with Keep armed on, after Stop the Run button reads "{run_button.get_name()}" and "Time left"'
          f" reads {app.time_left()!r}: nothing was armed again")
    check(not left or 23 * 3600 <= left <= 25 * 3600,
          f're-armed after Stop, "Time left" reads {app.time_left()!r}, not about a day until tomorrow\'s alarm'
          f" at {TOMORROW:%H:%M}")


run(test, ["--run", WEEK])

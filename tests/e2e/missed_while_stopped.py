"""A computer asleep across the alarm's moment, as a process stopped across
it: when the program runs again, an alarm later than its ring duration does
not blare long after the fact; a notification says it was missed, and the
Run button is Run again (the ring shortened through DOZEMARK_RING_SECONDS)."""

import os
import signal
import time

from harness import (alarm_minute, check, eventually, fail, long_moment, new_notification, note, notifications,
                     program_time, run, sounding, weekday, write_week)

RING = 3
ALARM = alarm_minute(ahead=6)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})


def test(app):
    app.wait_armed_for(ALARM)
    before = {nid for nid, _ in notifications()}
    # Asleep from two seconds before the moment to well past the ring duration.
    while program_time() < ALARM.timestamp() - 2:
        time.sleep(0.1)
    os.kill(app.pid, signal.SIGSTOP)
    try:
        while program_time() < ALARM.timestamp() + RING + 4:
            time.sleep(0.1)
    finally:
        os.kill(app.pid, signal.SIGCONT)
    note(f"woke {program_time() - ALARM.timestamp():.1f} s after the moment")

    shown = new_notification(before, 5)
    if shown is None:
        fail("woken after its alarm's moment, the program said nothing in a notification")
    values = shown[1]
    note(f"notification: {values}")
    check(values.get("SUMMARY") == "Missed alarm" and values.get("BODY") == long_moment(ALARM),
          f'the notification reads {values.get("SUMMARY")!r} / {values.get("BODY")!r}, not "Missed alarm" and'
          f" {long_moment(ALARM)!r}")
    check(not sounding(1.5), "an alarm found later than its ring duration sounded long after the fact")
    check(eventually(lambda: app.find("push button", "Run") is not None, 2),
          "after the missed alarm the Run button does not read Run: something is still armed")


run(test, ["--run", WEEK], env={"DOZEMARK_RING_SECONDS": str(RING)})

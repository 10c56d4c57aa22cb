"""Arming at login cannot be blocked: `dozemark --run --minimized WEEK` with
WEEK gone (a drive not mounted yet, the file renamed) arms the copy of the
week kept when Run last armed it, says so in a notification instead of a box
nobody sees, and rings at the copy's time."""

import os

from harness import (HOME, Dozemark, alarm_minute, check, eventually, fail, new_notification, note, notifications,
                     run, weekday, write_week)

ALARM = alarm_minute(ahead=7)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})
KEPT = os.path.join(HOME, ".local", "state", "dozemark", "armed-week.dzm")


def test(first):
    # The first start arms WEEK and so keeps its copy.
    first.wait_armed_for(ALARM)
    if not eventually(lambda: os.path.exists(KEPT), 5):
        fail(f"arming kept no copy of the week at {KEPT}")
    first.close()
    os.rename(WEEK, WEEK + ".away")

    before = {nid for nid, _ in notifications()}
    second = Dozemark(["--run", "--minimized", WEEK])
    try:
        second.wait_hidden()
        shown = new_notification(before, 5)
        if shown is None:
            fail("with its week missing, the start at login said nothing in a notification")
        body = shown[1].get("BODY", "")
        note(f"notification: {body!r}")
        check(body.startswith("week.dzm could not be read (not found). The alarm is armed from the copy kept on "),
              f"the notification reads {body!r}, not that the copy of the missing week is armed")
        second.wait_ringing(ALARM)
    finally:
        second.close()


run(test, ["--run", WEEK])

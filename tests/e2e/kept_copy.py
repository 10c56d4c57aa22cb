"""Arming at login cannot be blocked: `dozemark --run --minimized WEEK` with
WEEK unreadable arms the copy of the week kept when Run last armed it, says
so in a notification instead of a box nobody sees, and rings at the copy's
time. WEEK is unreadable when it is gone (a drive not mounted yet, the file
renamed) and when it holds no week: filled with NULs or emptied, as a crash
can leave a file."""

import os

from harness import (HOME, Dozemark, alarm_minute, check, eventually, fail, new_notification, note, notifications,
                     run, weekday, write_week)

ALARM = alarm_minute(ahead=25)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})
KEPT = os.path.join(HOME, ".local", "state", "dozemark", "armed-week.dzm")


def start_at_login(cause, ring):
    """A login start with WEEK unreadable for the cause: it must arm the kept
    copy, say so, and with ring, ring at the copy's time."""
    before = {nid for nid, _ in notifications()}
    app = Dozemark(["--run", "--minimized", WEEK])
    try:
        app.wait_hidden()
        shown = new_notification(before, 5)
        if shown is None:
            fail(f"with its week {cause}, the start at login said nothing in a notification")
        body = shown[1].get("BODY", "")
        note(f"notification: {body!r}")
        check(body.startswith(f"week.dzm could not be read ({cause}). The alarm is armed from the copy kept on "),
              f"with its week {cause}, the notification reads {body!r}, not that the copy of the week is armed")
        check(eventually(app.alarm_timer_armed, 5), f"with its week {cause}, the start at login armed nothing")
        if ring:
            app.wait_ringing(ALARM)
    finally:
        app.close()


def test(first):
    # The first start arms WEEK and so keeps its copy.
    first.wait_armed_for(ALARM)
    if not eventually(lambda: os.path.exists(KEPT), 5):
        fail(f"arming kept no copy of the week at {KEPT}")
    first.close()

    os.rename(WEEK, WEEK + ".away")
    start_at_login("not found", ring=False)
    with open(WEEK, "wb") as week:
        week.write(b"\0" * 4096)
    start_at_login("not a schedule file", ring=False)
    open(WEEK, "wb").close()
    start_at_login("empty", ring=True)


run(test, ["--run", WEEK])

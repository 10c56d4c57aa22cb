"""One Dozemark per user: a second start hands its command line to the
running one and ends with status 0, so there is one process, one window and
one alarm; without --minimized it brings the window back from the tray, and
a second --run leaves the armed alarm armed."""

import subprocess

from harness import (HOME, Dozemark, alarm_minute, check, eventually, fail, new_notification, note,
                     notifications, notifications_displayed, run, tool, weekday, write_week)

ALARM = alarm_minute(ahead=7)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})


def dozemark_windows():
    """Windows titled exactly "Dozemark" (xdotool's search ignores case, and the leader window is "dozemark")."""
    return [w for w in tool("xdotool", "search", "--name", "^Dozemark$").split()
            if tool("xdotool", "getwindowname", w) == "Dozemark\n"]


def dozemark_processes():
    """The Dozemark processes of this test's HOME (other tests run their own beside it)."""
    mine = []
    for pid in tool("pgrep", "-x", "dozemark").split():
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if f"HOME={HOME}".encode() in environ.read().split(b"\0"):
                    mine.append(pid)
        except OSError:
            pass  # gone meanwhile
    return mine


def test(app):
    run_button = app.wait_armed_for(ALARM)
    app.minimise()
    if not eventually(lambda: not app.window_viewable(), 5):
        fail("minimising did not hide the window")

    for args in (["--run", "--minimized", WEEK], ["--run", WEEK]):
        later = Dozemark(args)
        try:
            status = later.process.wait(10)
        except subprocess.TimeoutExpired:
            later.close()
            fail(f"a second `{later.command}` was still running after 10 s")
        check(status == 0, f"a second `{later.command}` ended with status {status}, not 0")
    check(len(dozemark_processes()) == 1, f"{len(dozemark_processes())} Dozemark processes run, not one")
    check(eventually(app.window_viewable, 5), "a second start without --minimized left the window in the tray")
    check(run_button.get_name() == "Stop", f'a second --run left the Run button reading "{run_button.get_name()}"')

    before = {nid for nid, _ in notifications()}
    app.wait_ringing(ALARM)
    shown = new_notification(before, 3)
    check(shown is not None, "the alarm rang without a notification")
    check(eventually(lambda: len(notifications()) - len(before) == 1, 2) and notifications_displayed() == 1,
          f"the alarm was notified {len(notifications()) - len(before)} times, not once")
    note(f"windows titled Dozemark: {dozemark_windows()}")
    check(len(dozemark_windows()) == 1, f"{len(dozemark_windows())} windows titled Dozemark, not one")


run(test, ["--run", WEEK])

"""An alarm whose player starts and fails at once still wakes the person.
The week's file alarm is opened with the program the desktop associates
with its kind (a stand-in xdg-mime and desktop entry in HOME), which exits
with status 1 as soon as it runs: the day's beep rings instead, and the
alarm's notification says why."""

import os
import stat

from harness import (HOME, alarm_minute, check, closed_notification_bodies, eventually, fail, note, run, weekday)

ALARM = alarm_minute(ahead=8)
SONG = os.path.join(HOME, "wake up.ogg")
BIN = os.path.join(HOME, "bin")
DATA = os.path.join(HOME, ".local", "share")
WHY = "The program failing-player failed right after it started (exit status 1)."


def script(name, body):
    path = os.path.join(BIN, name)
    with open(path, "w") as out:
        out.write("#!/bin/sh\n" + body)
    os.chmod(path, stat.S_IRWXU)


def write_file_week(name):
    """A week whose entry for the alarm's day opens SONG at the alarm's time; the others are skipped."""
    path = os.path.join(HOME, name)
    with open(path, "w", newline="") as week:
        for day in range(7):
            fields = [f"{ALARM:%H %M %S}", SONG, 0, 1, 0, int(day != weekday(ALARM)), int(ALARM.hour >= 12), 500,
                      "=" * 31]
            week.write("".join(f"{field}\r\n" for field in fields))
    return path


os.makedirs(BIN)
os.makedirs(os.path.join(DATA, "applications"))
with open(SONG, "wb") as song:
    song.write(b"OggS")
script("xdg-mime", "echo failing-player.desktop\n")
script("failing-player", "echo started > \"$0.started\"; exit 1\n")
with open(os.path.join(DATA, "applications", "failing-player.desktop"), "w") as entry:
    entry.write("[Desktop Entry]\nType=Application\nExec=failing-player %f\n")
WEEK = write_file_week("week.dzm")


def test(app):
    run_button = app.wait_armed_for(ALARM)
    app.wait_ringing(ALARM)
    check(os.path.exists(os.path.join(BIN, "failing-player.started")), "the alarm did not start the player")
    app.act(run_button, "Press")
    app.check_silenced("Stop")
    bodies = eventually(closed_notification_bodies, 3) or []
    note(f"closed notifications: {bodies!r}")
    if not any(body.endswith(WHY) for body in bodies):
        fail(f"the beeping alarm's notification never said {WHY!r}")


run(test, ["--run", WEEK], env=dict(PATH=BIN + ":" + os.environ["PATH"], XDG_DATA_HOME=DATA))

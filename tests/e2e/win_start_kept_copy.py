"""The Windows program under Wine: Run keeps a copy of the armed week in
%APPDATA%\\Dozemark\\armed-week.dzm; a later `--run --minimized FILE` with
FILE gone arms that copy (its alarm, from the file's name) rather than
nothing, with no box to answer; so does a `--run FILE` with FILE emptied,
which says why in its boxes; with no copy for the file, a --run start arms
nothing and says why."""

import os
import subprocess

import harness
from harness import alarm_minute, check, eventually, fail, note
from win_harness import IDC_HOUR, IDC_MINUTE, IDC_RUN, IDOK, WINE, WineDozemark, run, wine_environment, windows_path

ALARM = alarm_minute(ahead=240)
WEEK = harness.write_week("kept.dzm", ALARM, {harness.weekday(ALARM)})


def kept_copy():
    """The copy's path in the prefix, found where Wine keeps the user's roaming data."""
    folder = subprocess.run([WINE, "cmd", "/c", "echo", "%APPDATA%"], env=wine_environment(), capture_output=True,
                            text=True, timeout=60).stdout.strip()
    unix = subprocess.run([WINE, "winepath", "-u", folder + "\\Dozemark\\armed-week.dzm"], env=wine_environment(),
                          capture_output=True, text=True, timeout=60).stdout.strip()
    return unix


def form_time(app):
    return app.text(IDC_HOUR), app.text(IDC_MINUTE)


def test(first):
    check(eventually(lambda: first.caption(IDC_RUN) == "Stop", 10), "`--run FILE` did not arm the alarm")
    path = kept_copy()
    note(f"the copy: {path}")
    if not eventually(lambda: os.path.exists(path), 5):
        fail(f"arming kept no copy of the week at {path}")
    with open(path, "rb") as copy:
        data = copy.read()
    check(windows_path(WEEK).encode() in data, "the copy does not name the file it came from")
    first.close()
    os.rename(WEEK, WEEK + ".away")

    second = WineDozemark(args=["--run", "--minimized", windows_path(WEEK)])
    try:
        if not eventually(lambda: second.window_state() == "hidden", 60):
            fail(f"with its file gone, the --minimized start's window is {second.window_state()}")
        check(eventually(lambda: second.caption(IDC_RUN) == "Stop", 10),
              "with its file gone, `--run --minimized FILE` did not arm the kept copy")
        hour = str((ALARM.hour + 11) % 12 + 1)
        check(form_time(second) == (hour, f"{ALARM.minute:02d}"),
              f"the form shows {form_time(second)}, not the kept week's {ALARM:%H:%M}")
        check(not second.message_box(), f"the start at login asked: {second.message_box()!r}")
        second.click_tray_icon(repeat=2)
        check(eventually(lambda: second.window_state() == "visible", 5), "the tray icon did not show the window")
        expected = ALARM.timestamp() - harness.program_time()
        left = eventually(second.countdown, 5)
        check(left is not None and abs(left - expected) <= 3,
              f'armed from the copy, "Time left" reads {left}, not about {expected:.0f} s')
    finally:
        second.close()

    # A file that holds no week is unreadable too: the copy is armed, and a
    # start in sight says both why and what it armed.
    open(WEEK, "wb").close()
    emptied = WineDozemark(args=["--run", windows_path(WEEK)])
    try:
        notice = emptied.wait_message_box(60, "a --run start with its file emptied")
        note(f"it says: {notice!r}")
        check(notice.startswith("kept.dzm could not be read (empty). The alarm is armed from the copy kept on "),
              f"with its file emptied the start says {notice!r}")
        emptied.answer(IDOK)
        error = emptied.wait_message_box(10, "a --run start with its file emptied, its notice answered,")
        check(error == f"{windows_path(WEEK)} is empty.", f"the load's error reads {error!r}")
        emptied.answer(IDOK)
        check(emptied.caption(IDC_RUN) == "Stop", "with its file emptied, `--run FILE` did not arm the kept copy")
    finally:
        emptied.close()

    third = WineDozemark(args=["--run", windows_path(os.path.join(harness.HOME, "never.dzm"))])
    try:
        text = third.wait_message_box(60, "a --run start with a missing file and no copy")
        note(f"it says: {text!r}")
        check(text.startswith("never.dzm could not be read (not found). No alarm is armed."),
              f"with no copy for the file the start says {text!r}")
        check(third.caption(IDC_RUN) == "Run", "with no copy for the missing file an alarm was armed")
    finally:
        third.close()


run(test, args=["--run", windows_path(WEEK)])

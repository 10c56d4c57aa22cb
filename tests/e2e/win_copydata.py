"""The Windows program under Wine survives any WM_COPYDATA that a program of
the session sends its hand-over window, as a later start hands over its
command line: one far beyond any command line (2,000,000 wide characters),
and one just beyond the longest a start can hand over, are refused, and the
armed dozemark.exe goes on, armed; a later start still hands over."""

import subprocess

import harness
from harness import alarm_minute, check, eventually, note
from win_harness import IDC_RUN, run, windows_path

ALARM = alarm_minute(ahead=240)
WEEK = harness.write_week("armed.dzm", ALARM, {harness.weekday(ALARM)})
# The command line and the folder a start can hand over are 32,767 wide
# characters each at most.
LONGEST = 2 * 32768


def armed(app):
    return app.caption(IDC_RUN) == "Stop" and app.countdown() is not None


def test(app):
    check(eventually(lambda: armed(app), 10), "`--run FILE` did not arm the alarm")
    for size in (2000000, LONGEST + 1):
        answer = app.ask(f"copydata {size}")
        note(f"a hand-over of {size} wide characters was answered {answer!r}")
        # Wine may not deliver the largest at all: then it has no answer.
        check(answer in ("0", "none"), f"a hand-over of {size} wide characters was taken ({answer!r})")
        app.require_alive(f"after a hand-over of {size} wide characters")
        check(armed(app), f"after a hand-over of {size} wide characters the alarm is no longer armed")

    check(app.ask(f"copydata {LONGEST}") == "1", "a hand-over as long as one can be was not taken")
    later = app.start(["--run", "armed.dzm"])
    try:
        status = later.wait(60)
    except subprocess.TimeoutExpired:
        later.kill()
        status = None
    check(status == 0, f"a later start ended with status {status}, not 0, after the refused hand-overs")
    app.require_alive("after a later start")
    check(armed(app), "after a later start the alarm is no longer armed")


run(test, args=["--run", windows_path(WEEK)])

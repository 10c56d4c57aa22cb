"""The Windows program under Wine started as at login,
`dozemark.exe --run --minimized FILE`: it loads the file and arms its alarm
with no window shown, its icon in the notification area; the icon brings the
armed window back."""

import time

import harness
from harness import alarm_minute, check, eventually, fail, note
from win_harness import IDC_RUN, run, windows_path

ALARM = alarm_minute(ahead=120)
WEEK = harness.write_week("login.dzm", ALARM, {harness.weekday(ALARM)})


def test(app):
    # From its start on, the window stays hidden.
    seen = set()
    end = time.monotonic() + 3
    while time.monotonic() < end:
        seen.add(app.window_state())
    check(seen == {"hidden"}, f"started with --minimized the window was {sorted(seen)}")
    check(eventually(lambda: app.caption(IDC_RUN) == "Stop", 5),
          f'started with --run the Run button reads "{app.caption(IDC_RUN)}", not "Stop"')
    if not eventually(app.tray_icon, 5):
        fail("started minimized with no icon in the notification area")
    app.click_tray_icon(repeat=2)
    check(eventually(lambda: app.window_state() == "visible", 5), "a double-click on the icon did not show the window")
    check(app.caption(IDC_RUN) == "Stop", "the window came back disarmed")
    # The countdown shows while the window does.
    left = eventually(app.countdown, 5)
    expected = ALARM.timestamp() - harness.program_time()
    note(f'"Time left" reads {left} s, the alarm is {expected:.0f} s ahead')
    check(left is not None and abs(left - expected) <= 3,
          f'armed from {WEEK}, "Time left" reads {left}, not about {expected:.0f} s')


run(test, args=["--run", "--minimized", windows_path(WEEK)], hidden=True)

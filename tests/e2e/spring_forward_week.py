"""A week loaded on the Saturday before the spring clock change, in Berlin:
`dozemark --run WEEK` arms Sunday's 7:00 as 7:00 local time, after the
clocks have gone forward, twenty hours after Saturday 10:00, not the
twenty-one that stepping 86,400-second days would give."""

import datetime
import time
import zoneinfo

import harness
from harness import check, eventually, fail, note, program_time, run, seconds_left, write_week

BERLIN = zoneinfo.ZoneInfo("Europe/Berlin")
START = datetime.datetime(2027, 3, 27, 10, 0, 0, tzinfo=BERLIN)  # Saturday, still on winter time
SUNDAY = datetime.datetime(2027, 3, 28, 7, 0, 0, tzinfo=BERLIN)  # after the change at 2:00
# Every Dozemark the harness starts runs its clock this far ahead.
harness._clock_offset = round(START.timestamp() - time.time())
WEEK = write_week("week.dzm", SUNDAY.replace(tzinfo=None), {0})


def test(app):
    if not eventually(lambda: app.find("push button", "Stop") and seconds_left(app.time_left()) is not None, 5):
        fail("`dozemark --run WEEK` on the Saturday before the spring change armed nothing")
    text = app.time_left()
    left = seconds_left(text)
    expected = SUNDAY.timestamp() - program_time()
    note(f'"Time left" reads {text!r}, {expected:.0f} s expected')
    check(left is not None and abs(left - expected) <= 30,
          f'armed on Saturday 10:00 for Sunday 7:00 after the clocks went forward, "Time left" reads {text!r},'
          f" not the {expected / 3600:.2f} hours until 7:00 local time")


run(test, ["--run", WEEK], env={"TZ": "Europe/Berlin"})

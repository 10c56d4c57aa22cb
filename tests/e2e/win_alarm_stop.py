"""The Windows program under Wine: an alarm typed into the form a few
seconds ahead and armed with Run counts down, does not sound before its
moment, then beeps through waveOut into the sound sink with Stop and Snooze
in the window. Escape and Enter while it rings leave it ringing; Stop (Alt+O)
ends the sound and the run, and the form is editable again."""

import harness
from harness import alarm_minute, check, eventually, fail, note, program_time, sounding, wait_until
from win_harness import IDC_HOUR, IDC_RUN, IDC_SAVE_AS, IDC_TEST, run, set_alarm_time

# The Wine server starts with the program: a fresh one takes seconds.
ALARM = alarm_minute(ahead=20)


def test(app):
    if harness.weekday(ALARM) != harness.weekday(harness.program_now()):
        app.key("ctrl+Tab")
        note("the alarm's minute is tomorrow: the next day's tab is chosen")
    set_alarm_time(app, ALARM)
    app.click(IDC_RUN)
    left = wait_until(app.countdown, 5, f'after Run "Time left" shows no countdown but {app.text(1023)!r}')
    expected = ALARM.timestamp() - program_time()
    check(abs(left - expected) <= 3, f'armed for {ALARM:%H:%M}, "Time left" reads {left} s, not about {expected:.0f} s')
    check(app.caption(IDC_RUN) == "Stop", f'while armed the Run button reads "{app.caption(IDC_RUN)}", not "Stop"')
    check(not app.enabled(IDC_HOUR) and not app.enabled(IDC_SAVE_AS),
          "while armed the hour field or Save As can still be used")

    note(f"waiting for the alarm, {ALARM.timestamp() - program_time():.1f} s ahead on its clock")
    while not sounding(0.3):
        app.require_alive("while its alarm was armed")
        if program_time() > ALARM.timestamp() + 5:
            fail(f"5 s after {ALARM:%H:%M} on its clock the alarm had made no sound")
    check(program_time() >= ALARM.timestamp(), f"the alarm set for {ALARM:%H:%M} sounded before its moment")
    check(app.caption(IDC_TEST) == "Snooze" and app.caption(IDC_RUN) == "Stop",
          f'while it rings the buttons read "{app.caption(IDC_TEST)}" and "{app.caption(IDC_RUN)}",'
          ' not "Snooze" and "Stop"')

    app.activate()
    # Keys are taken in order: once the Tab after them has moved the focus,
    # Escape and Enter have had their effect, if any.
    if not app.key_moving_focus("Escape", "Return", "Tab"):
        fail("Tab after Escape and Enter while it rang did not move the focus")
    check(sounding(), "Escape and Enter while it rang ended the sound")
    app.require_alive("after Escape and Enter while it rang")
    check(app.window_state() == "visible", "Escape and Enter while it rang took the window away")
    check(not app.message_box(), f"Escape or Enter while it rang asked: {app.message_box()!r}")

    app.key("alt+o")
    check(eventually(lambda: not sounding(0.3), 2), "Stop (Alt+O) did not end the alarm's sound")
    check(eventually(lambda: app.caption(IDC_RUN) == "Run", 2),
          f'after Stop the Run button reads "{app.caption(IDC_RUN)}", not "Run"')
    check(app.enabled(IDC_HOUR) and app.enabled(IDC_SAVE_AS), "after Stop the form stays locked")
    check(app.text(1023) == "" and app.text(1033) == "",
          f'after Stop the countdown stays: {app.text(1023)!r} {app.text(1033)!r}')
    app.require_alive("after Stop")


run(test)

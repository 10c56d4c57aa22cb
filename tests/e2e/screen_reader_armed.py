"""What a screen reader reads while an alarm is armed: the roles of the
radio buttons, the Run button turned Stop, names without line breaks, the
names of the unlabelled controls, and the countdown announcing itself."""

from harness import check, listen, note, run, seconds_left, wait_until

RADIO_BUTTONS = ["AM", "PM", "Local", "CD", "Beep"]
NAMES = ["Drive Letter", "Track Num", "Update Time", "CD Refresh", "Hour up", "Hour down", "Minute up", "Minute down"]
COUNTDOWN = {("text", "Time left"), ("text", "Percent"), ("progress bar", "Progress")}


def test(app):
    run_button = app.control("push button", "Run")
    app.act(run_button, "Press")
    wait_until(lambda: seconds_left(app.time_left()), 5, 'after Run, "Time left" shows no countdown: nothing was armed')

    for name in RADIO_BUTTONS:
        role = app.control(None, name).get_role_name()
        check(role == "radio button", f'"{name}" is announced as a {role}, not a radio button')
    check((run_button.get_role_name(), run_button.get_name()) == ("push button", "Stop"),
          f'while armed the Run button is announced as {run_button.get_role_name()} "{run_button.get_name()}",'
          ' not push button "Stop"')

    everything = app.everything()
    broken = [repr(a.get_name()) for a in everything if "\n" in a.get_name()]
    check(not broken, f"names read with a line break in them: {', '.join(broken)}")
    present = {a.get_name() for a in everything}
    missing = [name for name in NAMES if name not in present]
    check(not missing, f"a screen reader finds nothing named {', '.join(missing)}")

    def from_countdown(heard):
        return [event for event in heard if (event[1], event[2]) in COUNTDOWN]

    heard = listen(["object:text-changed", "object:property-change:accessible-value"],
                   lambda heard: len(from_countdown(heard)) >= 2, 3.5)
    note(f"heard while armed: {sorted(set(heard))}")
    check(len(from_countdown(heard)) >= 2,
          f"in 3.5 s while armed the countdown announced {len(from_countdown(heard))} change(s):"
          ' a screen reader hears nothing of "Time left" counting down')


run(test)

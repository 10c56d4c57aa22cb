"""What a screen reader reads of the day tabs and the edit fields: the tabs by
their full day names, Hour and Minute as spin buttons with their values and
ranges, the read-only fields without the editable state, and, wherever the
keyboard focus goes, exactly one object focused."""

from harness import Atspi, GLib, check, eventually, fail, has_state, note, run, text_of

DAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]
READ_ONLY = ["Time left", "Percent", "Date", "Frequency"]
TAB_PRESSES = 40


def value_of(accessible):
    return (Atspi.Value.get_current_value(accessible), Atspi.Value.get_minimum_value(accessible),
            Atspi.Value.get_maximum_value(accessible))


def value_heard(app, spin, action):
    """Does the action on the arrow and waits for the spin button to announce its new value."""
    heard = []

    def hear(event):
        try:
            if event.source.get_name() == spin.get_name() and event.source.get_role_name() == "spin button":
                heard.append(event.type)
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(hear)
    listener.register("object:property-change:accessible-value")
    action()
    eventually(lambda: heard, 3)
    listener.deregister("object:property-change:accessible-value")
    return bool(heard)


def check_day_tabs(app):
    names = [tab.get_name() for tab in app.day_tabs()]
    check(names == DAYS, f"the day tabs read {names}, not the full day names {DAYS}")
    selected = [tab.get_name() for tab in app.day_tabs() if has_state(tab, Atspi.StateType.SELECTED)]
    check(len(selected) == 1, f"the day tabs read selected: {selected}, not exactly one")


def check_spin(app, name, lowest, highest):
    spin = app.find("spin button", name)
    if spin is None:
        found = app.control(None, name)
        fail(f'"{name}" is announced as a {found.get_role_name()}, not a spin button')
    if "Value" not in spin.get_interfaces():
        fail(f'the spin button "{name}" offers no value to a screen reader')
    current, minimum, maximum = value_of(spin)
    text = text_of(spin)
    note(f'"{name}" reads {text!r}, value {current} in {minimum}..{maximum}')
    check(text.isdigit() and current == int(text), f'"{name}" shows {text!r} but announces the value {current}')
    check(minimum in lowest and maximum in highest,
          f'"{name}" announces the range {minimum}..{maximum}, not one of {lowest}..{highest}')
    check(has_state(spin, Atspi.StateType.EDITABLE), f'the spin button "{name}" does not read editable')
    return spin


def test(app):
    check_day_tabs(app)

    hour = check_spin(app, "Hour", (0, 1), (12, 23))
    minute = check_spin(app, "Minute", (0,), (59,))
    # The arrows step the value and the spin button says so.
    before = Atspi.Value.get_current_value(hour)
    up = app.control("push button", "Hour up")
    check(value_heard(app, hour, lambda: app.act(up, "Press")), 'pressing "Hour up" announced no new value of "Hour"')
    after = Atspi.Value.get_current_value(hour)
    check(after != before and after == int(text_of(hour)),
          f'after "Hour up" the hour reads {text_of(hour)!r} with the value {after} (before {before})')
    # A screen reader types into the spin button as into any field.
    Atspi.EditableText.set_text_contents(minute, "42")
    check(eventually(lambda: Atspi.Value.get_current_value(minute) == 42 and text_of(minute) == "42", 2),
          f'after a screen reader wrote 42 into "Minute" it reads {text_of(minute)!r}'
          f" with the value {Atspi.Value.get_current_value(minute)}")

    for name in READ_ONLY:
        field = app.control("text", name)
        check(not has_state(field, Atspi.StateType.EDITABLE), f'the read-only field "{name}" is announced as editable')
        check(has_state(field, Atspi.StateType.READ_ONLY), f'the read-only field "{name}" does not read read-only')
        check("EditableText" not in field.get_interfaces(), f'the read-only field "{name}" offers to edit its text')

    # Along the Tab order, exactly one object reads focused; the tab list
    # holds the focus while on the tabs, and no tab keeps it afterwards.
    app.activate()
    on_tabs = False
    for _ in range(TAB_PRESSES):
        now = app.key_moving_focus("Tab")
        if now is None:
            check(False, f"a Tab did not move the focus from {app.focused()}")
            break
        if not check(len(now) == 1, f"after a Tab {len(now)} objects read focused: {now}"):
            break
        on_tabs = on_tabs or now[0][0] == "page tab list"
        if now[0][0] != "page tab list" and on_tabs:
            break
    check(on_tabs, f"{TAB_PRESSES} presses of Tab never reached the day tabs")
    check_day_tabs(app)


run(test)

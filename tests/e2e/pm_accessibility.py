"""AM and PM through the keyboard and the accessibility action: Tab reaches
them and the day tabs, the action checks one and clears the other, and the
day's entry keeps the choice across a change of day with Ctrl+Tab."""

from harness import Atspi, check, eventually, fail, has_state, note, run, wait_until

TAB_PRESSES = 40


def focused_along_tab(app):
    """Names of what holds the keyboard focus after each Tab, from the first control on."""
    candidates = [a for a in app.everything() if has_state(a, Atspi.StateType.FOCUSABLE)]
    app.activate()
    seen = []
    for _ in range(TAB_PRESSES):
        now = app.key_moving_focus("Tab", candidates)
        if now is None:
            check(False, f"a Tab did not move the focus from {app.focused(candidates)}")
            break
        seen += now
    return seen


def checked(accessible):
    return has_state(accessible, Atspi.StateType.CHECKED)


def switch_day(app, key, expected):
    """Moves to the expected day tab with the key; by a click on the tab when the key does not."""
    app.activate()
    app.key(key)
    if check(eventually(lambda: app.selected_day() == expected, 2),
             f'{key} did not switch the day tabs: "{app.selected_day()}" stayed selected instead of "{expected}"'):
        return
    app.click(app.control("page tab", expected))
    wait_until(lambda: app.selected_day() == expected, 2, f'a click on the day tab "{expected}" did not select it')


def test(app):
    seen = focused_along_tab(app)
    note(f"focus along {TAB_PRESSES} Tabs: {sorted(set(seen))}")
    check(any(name in ("AM", "PM") for _, name in seen), f"{TAB_PRESSES} presses of Tab never reached AM or PM")
    # The current page tab always reads focused; the tab list holds the real focus.
    check(any(role == "page tab list" for role, _ in seen),
          f"{TAB_PRESSES} presses of Tab never reached the day tabs")

    am, pm = app.control(None, "AM"), app.control(None, "PM")
    # Today's entry holds the current time, so either may be checked at first.
    target, other = (pm, am) if checked(am) else (am, pm)
    label = target.get_name()
    action = app.act(target, "Toggle", "Press", "Click")
    note(f'did "{action}" on {label}')
    check(eventually(lambda: checked(target) and not checked(other), 2),
          f"after the {action} action on {label}: AM reads {'checked' if checked(am) else 'unchecked'},"
          f" PM reads {'checked' if checked(pm) else 'unchecked'}")

    days = [tab.get_name() for tab in app.day_tabs()]
    today = app.selected_day()
    if today not in days:
        fail(f"no single day tab reads selected among {days}")
    switch_day(app, "ctrl+Tab", days[(days.index(today) + 1) % len(days)])
    switch_day(app, "ctrl+shift+Tab", today)
    check(eventually(lambda: checked(target) and not checked(other), 2),
          f"back on {today}, {label} is no longer checked: the day forgot the choice made through the action")


run(test)

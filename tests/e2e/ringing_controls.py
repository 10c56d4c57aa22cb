"""While an armed alarm rings, Stop and Snooze are wherever the alarm is:
the tray menu offers Stop as well as Snooze, the window's Test button reads
Snooze, the focus is on Stop, and Alt+O (Stop's own key) ends the ringing."""

from harness import Atspi, alarm_minute, check, eventually, fail, note, run, weekday, write_week

ALARM = alarm_minute(ahead=5)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})


def test(app):
    run_button = app.wait_armed_for(ALARM)
    app.minimise()
    if not eventually(app.tray_icon, 5):
        fail("minimised while armed, Dozemark put no icon in the notification area")
    app.wait_ringing(ALARM)
    menu = app.tray_menu()
    app.menu_item(menu, "Stop the alarm")
    app.menu_item(menu, "Snooze 10 minutes")
    app.click(app.menu_item(menu, "Restore"))
    if not eventually(app.window_viewable, 5):
        fail("Restore in the tray menu did not bring the window back")
    test_button = app.control("push button", "Snooze")
    check(test_button.get_state_set().contains(Atspi.StateType.ENABLED),
          "the window's Snooze button is greyed while the alarm rings")
    app.activate()
    app.key("alt+o")
    app.check_silenced("Alt+O")
    check(eventually(lambda: run_button.get_name() == "Run", 2),
          f'after Alt+O the Run button reads "{run_button.get_name()}", not "Run"')
    note(f'after Alt+O the Run button reads "{run_button.get_name()}"')


run(test, ["--run", WEEK])

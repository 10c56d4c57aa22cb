"""`dozemark --run WEEK` arms the loaded week at once; when the alarm sounds
the desktop shows a critical notification without expiry that names the
alarm's day and time and offers Stop and Snooze, and its Stop ends the
sound as the Stop button would: the program goes on, the Run button idle."""

from harness import (alarm_minute, check, eventually, fail, long_moment, new_notification, note, notifications,
                     notifications_displayed,
                     pick_notification_action, run, weekday, write_week)

ALARM = alarm_minute(ahead=5)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})
ACTIONS = {"stop": "Stop", "snooze": "Snooze 10 minutes"}


def test(app):
    run_button = app.wait_armed_for(ALARM)
    before = {nid for nid, _ in notifications()}
    app.wait_ringing(ALARM)

    shown = new_notification(before, 3)
    if shown is None:
        fail(f"the alarm at {ALARM:%H:%M} sounds, but the desktop shows no notification of it")
    nid, values = shown
    note(f"notification {nid}: {values}")
    seen = {name: values.get(name) for name in ("APP_NAME", "SUMMARY", "BODY", "URGENCY", "TIMEOUT")}
    expected = {"APP_NAME": "Dozemark", "SUMMARY": "Alarm ringing", "BODY": long_moment(ALARM),
                "URGENCY": "CRITICAL", "TIMEOUT": "0"}
    check(seen == expected, f"the alarm's notification reads {seen}, not {expected}"
          " (application, title, text, urgency, expiry)")

    offered = pick_notification_action(nid, "stop")
    check(offered == ACTIONS, f"the notification's menu offers {offered}, not {ACTIONS}")
    if "stop" not in offered:
        fail("the notification offers no Stop to pick")
    app.check_silenced("Stop picked in the notification")
    check(eventually(lambda: run_button.get_name() == "Run", 2),
          f'after Stop in the notification the Run button reads "{run_button.get_name()}", not "Run"')
    check(eventually(lambda: notifications_displayed() == 0, 3),
          f"after Stop the desktop still shows {notifications_displayed()} notification(s) with Stop and Snooze")


run(test, ["--run", WEEK])

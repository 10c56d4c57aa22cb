"""Under LANG=de_DE.UTF-8 a screen reader reads the window in German: the
date in German, the hour on a 24-hour clock (0 to 23) and no AM or PM."""

import datetime

from harness import Atspi, check, fail, has_state, note, run, text_of

DAYS = ["Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"]
MONTHS = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
          "November", "Dezember"]
GERMAN = {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8", "LANGUAGE": "de"}


def test(app):
    today = datetime.date.today()
    expected = f"{DAYS[today.isoweekday() % 7]}, {today.day}. {MONTHS[today.month - 1]} {today.year}"
    date = text_of(app.control(None, "Datum"))
    note(f"the date reads {date!r}")
    check(date == expected, f"the date reads {date!r}, not {expected!r}")

    hour = app.find("spin button", "Stunde")
    if hour is None:
        fail('a screen reader finds no spin button "Stunde"')
    highest = Atspi.Value.get_maximum_value(hour)
    note(f"the hour reads {text_of(hour)!r} in {Atspi.Value.get_minimum_value(hour)}..{highest}")
    check(highest == 23, f"the hour runs up to {highest}, not 23: no 24-hour clock")
    showing = [a.get_name() for a in app.everything() if a.get_role_name() == "radio button"
               and has_state(a, Atspi.StateType.SHOWING)]
    for name in ("AM", "PM", "vorm.", "nachm."):
        check(name not in showing, f'the window shows "{name}" on a 24-hour clock')


run(test, env=GERMAN, exit_button="Beenden")

"""The Windows program under Wine: Save As writes the week as a schedule file
(63 lines, CR LF, the edited day's time and Skip Today in its block); Load
brings the file's week back into the form. A file with a value out of range
is refused with its line and the form keeps what it showed; a read-only file
is not replaced, and says so. Exit with the week changed since it was loaded
asks to save it first; No ends the program."""

import os
import stat

import harness
from harness import check, eventually, fail, note, wait_until, write_week
from win_harness import IDC_HOUR, IDC_MINUTE, IDC_SKIP_TODAY, IDNO, IDOK, run, set_alarm_time, windows_path


def read_blocks(path):
    with open(path, "rb") as week:
        data = week.read()
    lines = data.split(b"\r\n")
    check(data.endswith(b"\r\n") and len(lines) == 64 and b"\n" not in b"".join(lines),
          f"{path} is not 63 lines ended by CR LF: {data[:200]!r}")
    return [lines[day * 9:day * 9 + 9] for day in range(7)]


def form_time(app):
    return app.text(IDC_HOUR), app.text(IDC_MINUTE), app.checked(IDC_SKIP_TODAY)


def test(app):
    today = harness.weekday(harness.program_now())
    moment = harness.program_now().replace(hour=7, minute=5)
    set_alarm_time(app, moment)
    app.click(IDC_SKIP_TODAY)
    wait_until(lambda: app.checked(IDC_SKIP_TODAY), 5, "a click on Skip Today did not check it")

    saved = os.path.join(harness.HOME, "week.dzm")
    app.key("alt+s")
    app.choose_file("Save As", saved)
    wait_until(lambda: os.path.exists(saved), 5, f"Save As to {saved} wrote no file")
    block = read_blocks(saved)[today]
    note(f"today's block: {block}")
    check(block[0] == b"07 05 00" and block[5] == b"1" and block[6] == b"0",
          f"today's block holds {block[:7]}, not 07:05 AM with Skip Today")

    app.click(IDC_SKIP_TODAY)
    app.replace_text(IDC_MINUTE, "06")
    app.key("alt+l")
    app.choose_file("Open", saved)
    check(eventually(lambda: form_time(app) == ("7", "05", True), 5),
          f"after Load the form shows {form_time(app)}, not 7:05 with Skip Today, as saved")

    # Sunday's hour (line 1) out of range: refused, naming the line.
    bad = write_week("bad.dzm", moment, set(range(7)))
    with open(bad, "r+b") as week:
        week.write(b"24")
    app.key("alt+l")
    app.choose_file("Open", bad)
    text = app.wait_message_box(5, "Loading a file with hour 24")
    check(text == "bad.dzm, line 1: 24 is not an hour (0–23).", f"loading hour 24 said {text!r}")
    app.answer(IDOK)
    check(form_time(app) == ("7", "05", True), f"the refused file changed the form to {form_time(app)}")

    # A read-only file is left as it was.
    locked = write_week("locked.dzm", moment, set())
    os.chmod(locked, stat.S_IRUSR)
    before = open(locked, "rb").read()
    app.key("alt+s")
    # The file dialog asks before replacing a file; the program then refuses it.
    app.choose_file("Save As", locked, replace=True)
    text = app.wait_message_box(5, "Saving over a read-only file")
    check(text == f"Access to {windows_path(locked)} was denied.", f"saving over a read-only file said {text!r}")
    app.answer(IDOK)
    check(open(locked, "rb").read() == before, "saving over a read-only file changed it")

    # The week loaded, then changed: Exit asks first.
    app.click(IDC_SKIP_TODAY)
    app.click(IDOK)
    text = app.wait_message_box(5, "Exit with the week changed since it was loaded")
    check(text == "Save the week before quitting?", f"Exit with a changed week asked {text!r}")
    app.answer(IDNO)
    if not eventually(lambda: not app.alive(), 10):
        fail("No to saving the week did not end the program")
    check(app.process.returncode == 0, f"the program ended with status {app.process.returncode}, not 0")


run(test)

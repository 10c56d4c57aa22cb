"""The Windows program under Wine, one per session: a second dozemark.exe
with a schedule file hands its command line (and its working folder, against
which the relative name is read) to the running one and ends with status 0;
the running one loads the file, and there is still one window. A second
start with --help answers in a box of its own and hands nothing over."""

import subprocess

import harness
from harness import check, eventually, fail, note, tool
from win_harness import IDC_HOUR, IDC_MINUTE, IDC_RUN, IDOK, run

# A time that no fresh form shows: 4:37 PM on every day.
MOMENT = harness.program_now().replace(hour=16, minute=37, second=0)
WEEK = harness.write_week("handed.dzm", MOMENT, set(range(7)))


def form_time(app):
    return app.text(IDC_HOUR), app.text(IDC_MINUTE)


def ended(process, what):
    """The exit status of a later start, which ends on its own."""
    try:
        return process.wait(60)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(f"{what} was still running after 60 s")


def dozemark_windows():
    return tool("xdotool", "search", "--onlyvisible", "--name", "^Dozemark$").split()


def test(app):
    check(form_time(app) != ("4", "37"), "the fresh form already shows 4:37")
    status = ended(app.start(["handed.dzm"]), "a second dozemark.exe with a file")
    check(status == 0, f"a second dozemark.exe with a file ended with status {status}, not 0")
    check(eventually(lambda: form_time(app) == ("4", "37"), 10),
          f"after the hand-over the form shows {form_time(app)}, not 4:37 from {WEEK}")
    check(app.caption(IDC_RUN) == "Run", "a start without --run armed the alarm")
    note(f"windows titled Dozemark: {dozemark_windows()}")
    check(len(dozemark_windows()) == 1, f"{len(dozemark_windows())} windows titled Dozemark, not one")
    app.require_alive("after a later start handed over")

    helping = app.start(["--help"])
    text = app.wait_message_box(60, "dozemark.exe --help")
    note(f"--help says: {text!r}")
    check(text.startswith("Usage: dozemark.exe [options] [FILE.dzm]\n") and "--minimized" in text,
          f"--help says {text!r}")
    app.answer(IDOK)
    status = ended(helping, "dozemark.exe --help, its box answered,")
    check(status == 0, f"dozemark.exe --help ended with status {status}, not 0")
    check(form_time(app) == ("4", "37") and app.caption(IDC_RUN) == "Run",
          "--help changed the running program's week or run")


run(test)

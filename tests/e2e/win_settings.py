"""The Windows program under Wine remembers its choices: the 24-hour clock,
Keep armed and the lengths of the ring and of Snooze, chosen from the menus
(the lengths from their pop-ups), are written to
%APPDATA%\\Dozemark\\Dozemark.ini at once and hold at the next start. Arm at
login, once the week is saved, writes the Run value that starts the program
with the week's file; at the next start the item removes it again. A folder
where the settings file should be is said once at start, naming the file
and why."""

import glob
import os
import shutil
import subprocess

import harness
from harness import check, click_at, eventually, fail, note, tool, wait_until
from win_harness import (IDC_AM, IDC_PM, IDC_SAVE_AS, IDNO, IDOK, WINE, WINEPREFIX, WINESERVER, WineDozemark, run,
                         windows_path, wine_environment)

RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"


def ini_files():
    return glob.glob(os.path.join(WINEPREFIX, "drive_c", "users", "*", "AppData", "Roaming", "Dozemark",
                                  "Dozemark.ini"))


def ini_text():
    files = ini_files()
    if not files:
        return ""
    with open(files[0], encoding="utf-8") as ini:
        return ini.read()


def run_value():
    """The data of the Run value "Dozemark", or None when there is none."""
    result = subprocess.run([WINE, "reg", "query", RUN_KEY, "/v", "Dozemark"], env=wine_environment(),
                            capture_output=True, text=True, timeout=60)
    for line in result.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[0] == "Dozemark" and parts[1] == "REG_SZ":
            return parts[2]
    return None


def forget_settings():
    for path in ini_files():
        if os.path.isdir(path):
            shutil.rmtree(path)
        else:
            os.remove(path)


def forget_run_value():
    """Removes the Run value, then ends the Wine server the removal started,
    so that the next test's server comes up on its own display."""
    subprocess.run([WINE, "reg", "delete", RUN_KEY, "/v", "Dozemark", "/f"], env=wine_environment(),
                   capture_output=True, timeout=60)
    for flag in ("-k", "-w"):
        subprocess.run([WINESERVER, flag], env=wine_environment(), capture_output=True, timeout=30)


def choose(app, key, what):
    if app.ask(f"menukey {key}") != "1":
        fail(f"no menu showed to choose {what} from")
    wait_until(lambda: app.ask("menu") == "0", 5, f"the menu did not close after choosing {what}")


def menu_windows():
    """The places of the pop-up menus that show, as (x, y, width, height):
    the program's override-redirect X windows."""
    places = []
    for window in tool("xdotool", "search", "--onlyvisible", "--class", "dozemark.exe").split():
        info = tool("xwininfo", "-id", window)
        if "Override Redirect State: yes" in info:
            places.append(tuple(int(info.split(f"{field}:")[1].split()[0])
                                for field in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")))
    return places


def choose_length(app, key, last, what, line):
    """Opens the pop-up of the menu's item with the key and clicks its first
    length, or its last; the settings then hold the line."""
    shown = menu_windows()
    if app.ask(f"menukey {key}") != "1":
        fail(f"no menu showed to choose {what} from")
    popup = eventually(lambda: [place for place in menu_windows() if place not in shown], 5)
    if not popup:
        fail(f"typing {key!r} in the menu opened no pop-up of lengths for {what}")
    x, y, width, height = popup[0]
    click_at(x + width // 2, y + height - 8 if last else y + 8)
    wait_until(lambda: app.ask("menu") == "0", 5, f"the menu did not close after choosing {what}")
    check(eventually(lambda: line in ini_text(), 5),
          f"{what} chosen did not write {line} at once: the settings read {ini_text()!r}")


def background_menu(app):
    """Right-clicks the window's background above Save As."""
    x, y, width, _ = map(int, app.ask(f"rect {IDC_SAVE_AS}").split())
    click_at(x + width // 2, y - 8, button=3)
    wait_until(lambda: app.ask("menu") == "1", 5, "a right click on the window's background showed no menu")


def tray_menu(app):
    if app.window_state() != "hidden":
        app.minimise()
        wait_until(lambda: app.window_state() == "hidden", 5, "minimising did not hide the window into the tray")
        wait_until(app.tray_icon, 5, "minimising put no icon in the notification area")
    app.tray_menu()


def choose_keep_armed(app, now_on, when):
    tray_menu(app)
    choose(app, "k", "Keep armed")
    line = f"KeepArmed={'true' if now_on else 'false'}"
    check(eventually(lambda: line in ini_text(), 5),
          f"Keep armed chosen {when} did not write {line} at once: the settings read {ini_text()!r}")


def on_24_hour(app):
    return not app.ask(f"visible {IDC_AM}") == "1" and not app.ask(f"visible {IDC_PM}") == "1"


def start():
    app = WineDozemark()
    app.wait_ready()
    return app


def first_start(app, week):
    check(not on_24_hour(app), "a new user's first start shows the 24-hour clock, not AM and PM")
    background_menu(app)
    choose(app, "2", "the 24-hour clock")
    check(eventually(lambda: on_24_hour(app), 5), "choosing the 24-hour clock left AM and PM in the form")
    check(eventually(lambda: "TwentyFourHour=true" in ini_text(), 5),
          f"the 24-hour clock was not written at once: the settings read {ini_text()!r}")
    background_menu(app)
    choose_length(app, "f", False, "Ring for 1 minute", "RingMinutes=1")

    app.key("alt+s")
    app.choose_file("Save As", week)
    wait_until(lambda: os.path.exists(week), 5, f"Save As to {week} wrote no file")

    choose_keep_armed(app, True, "at the first start")
    tray_menu(app)
    choose_length(app, "z", True, "Snooze for 30 minutes", "SnoozeMinutes=30")

    tray_menu(app)
    choose(app, "l", "Arm at login")
    value = eventually(run_value, 10)
    expected = f'"{windows_path(harness.PROGRAM)}" --run --minimized "{windows_path(week)}"'
    note(f"the Run value reads {value!r}")
    check(value == expected, f"Arm at login wrote {value!r}, not {expected!r}")
    check(app.message_box() == "", f"Arm at login said {app.message_box()!r}")

    tray_menu(app)
    choose(app, "e", "Exit")
    question = eventually(lambda: app.message_box() or not app.alive(), 5)
    if isinstance(question, str):
        check(question.startswith("The alarm is set for ") or question == "Save the week before quitting?",
              f"Exit asked {question!r}")
        app.answer(IDNO)
    if not eventually(lambda: not app.alive(), 10):
        fail("Exit in the tray icon's menu did not end the program")


def second_start(app):
    check(eventually(lambda: on_24_hour(app), 5), "the 24-hour clock chosen before did not hold at the next start")
    check(app.message_box() == "", f"the second start said {app.message_box()!r}")
    # Keep armed held: choosing it once more turns it off.
    choose_keep_armed(app, False, "at the second start")
    for line in ("RingMinutes=1", "SnoozeMinutes=30"):
        check(line in ini_text(), f"Keep armed written again lost {line}: the settings read {ini_text()!r}")
    # The entry exists, so the item removes it though no week is loaded.
    tray_menu(app)
    choose(app, "l", "Arm at login")
    check(eventually(lambda: run_value() is None, 10), f"Arm at login left the Run value {run_value()!r}")


def start_with_folder_for_settings(app, ini):
    text = app.wait_message_box(10, "a start with a folder where the settings file should be")
    expected = (f"The settings in {windows_path(ini)} could not be read (it is a folder). "
                "Keep armed is off until they can be.")
    check(text == expected, f"a folder where the settings file should be was said as {text!r}, not {expected!r}")
    app.answer(IDOK)
    # Keep armed cannot be saved either, which is not said again: by the
    # time the next command has been handled, no message shows.
    tray_menu(app)
    choose(app, "k", "Keep armed")
    tray_menu(app)
    choose(app, "r", "Restore")
    wait_until(lambda: app.window_state() == "visible", 5, "Restore in the tray icon's menu did not show the window")
    app.activate()
    background_menu(app)
    choose(app, "2", "the 24-hour clock")
    check(eventually(lambda: on_24_hour(app), 5), "choosing the 24-hour clock left AM and PM in the form")
    check(app.message_box() == "", f"settings that could not be saved were said again: {app.message_box()!r}")


def test(app):
    week = os.path.join(harness.HOME, "my week.dzm")
    try:
        first_start(app, week)
        app.close()
        files = ini_files()
        if not files:
            fail("the first start wrote no settings file")
        ini = files[0]
        again = start()
        try:
            second_start(again)
        finally:
            again.close()
        forget_settings()
        os.mkdir(ini)
        again = start()
        try:
            start_with_folder_for_settings(again, ini)
        finally:
            again.close()
    finally:
        forget_settings()
        forget_run_value()


# The other tests of the prefix start as a new user does: no settings, and
# no Run value that the prefix's login would start.
forget_settings()
run(test)

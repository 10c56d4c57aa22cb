"""The Windows program under a German Wine (LANG=de_DE.UTF-8, the locale
made by localedef where the system lacks it) reads German: the window's
buttons and labels, the date, the About box, the countdown and the question
before quitting while armed. Ringing, its Snooze takes the German mnemonic
(Alt+P for "S&päter").

With DOZEMARK_E2E_SHOTS naming a folder, the window is kept there as PNG
pictures (idle, the About box, armed, snoozed) for a person to look at."""

import array
import os
import struct
import subprocess
import zlib

import harness
from harness import alarm_minute, check, eventually, fail, note, program_now, sounding, tool, wait_until
from win_harness import (IDC_AM, IDC_DATE, IDC_HOUR, IDC_LOCAL, IDC_MINUTE, IDC_RUN, IDC_SAVE_AS, IDC_SKIP_TODAY,
                         IDC_TEST, IDC_TIME_LEFT, IDNO, IDOK, run)

IDC_BROWSE, IDC_UPDATE_TIME, IDC_CD_REFRESH, IDC_DEFAULT_FREQ, IDC_ABOUT = 1010, 1027, 1030, 1035, 1022

# Control -> its German text, mnemonic and line break included.
GERMAN = {
    IDC_SKIP_TODAY: "Aussetzen",
    IDC_UPDATE_TIME: "Auf jetzt\nstellen",
    IDC_AM: "vorm.",
    IDC_LOCAL: "Datei",
    IDC_BROWSE: "&Wählen",
    IDC_CD_REFRESH: "&CD neu\neinlesen",
    IDC_DEFAULT_FREQ: "Stan&dard",
    IDC_SAVE_AS: "&Sichern…",
    IDC_TEST: "&Testen",
    IDC_RUN: "Sta&rt",
    IDC_ABOUT: "Ü&ber",
    IDOK: "B&eenden",
}
WEEKDAYS = ["Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"]
ALARM = alarm_minute(ahead=40)


def german_environment():
    """LANG and LC_ALL in German, with the locale generated into HOME when the system lacks it."""
    env = {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8", "LANGUAGE": ""}
    if "de_DE.utf8" not in tool("locale", "-a").split():
        folder = os.path.join(harness.HOME, "locale")
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, "de_DE.UTF-8")],
                       check=True, capture_output=True, timeout=60)
        env["LOCPATH"] = folder
    return env


def tone_heard(seconds):
    """True when the samples the WAV gains within the time are not all silent
    (16-bit samples, as the sink writes them)."""
    before = os.path.getsize(harness.WAV)
    harness.pump(seconds)
    with open(harness.WAV, "rb") as f:
        f.seek(before)
        data = f.read()
    return any(array.array("h", data[:len(data) // 2 * 2]))


def png(path, width, height, rows):
    """Writes RGB rows (bytes of width * 3) as a PNG file."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def screenshot(app, name, whole=False):
    """Keeps the window and a margin around it, or the whole screen, as
    NAME.png in DOZEMARK_E2E_SHOTS, if set."""
    folder = os.environ.get("DOZEMARK_E2E_SHOTS")
    if not folder:
        return
    dump = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True, timeout=30).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height, byte_order, bits, line, colours = (fields[0], fields[4], fields[5], fields[7],
                                                                   fields[11], fields[12], fields[19])
    if bits not in (24, 32) or byte_order != 0:
        fail(f"xwd wrote {bits} bits a pixel in byte order {byte_order}; this reads 24 or 32, least significant first")
    step = bits // 8
    pixels = dump[header_size + 12 * colours:]
    left, top, right, bottom = 0, 0, width, height
    if not whole:
        x, y, w, h = map(int, app.ask("rect 0").split())
        left, top = max(x - 10, 0), max(y - 40, 0)
        right, bottom = min(x + w + 10, width), min(y + h + 10, height)
    rows = []
    for row in range(top, bottom):
        bgr = pixels[row * line + left * step:row * line + right * step]
        rgb = bytearray(len(bgr) // step * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::step], bgr[1::step], bgr[0::step]
        rows.append(bytes(rgb))
    os.makedirs(folder, exist_ok=True)
    png(os.path.join(folder, f"{name}.png"), right - left, bottom - top, rows)
    note(f"kept {name}.png in {folder}")


def test(app):
    for control, german in GERMAN.items():
        check(app.text(control) == german, f"control {control} reads {app.text(control)!r}, not {german!r}")
    date = app.text(IDC_DATE)
    check(date.startswith(WEEKDAYS[program_now().weekday()] + ", "), f"the date reads {date!r}, not in German")
    screenshot(app, "idle")

    app.click(IDC_ABOUT)
    wait_until(lambda: app.dialog_shown("Über Dozemark"), 10, 'the About box did not show as "Über Dozemark"')
    screenshot(app, "about", whole=True)
    app.key("Escape")
    wait_until(lambda: not app.dialog_shown("Über Dozemark"), 10, "the About box did not close")

    if harness.weekday(ALARM) != harness.weekday(program_now()):
        app.key("ctrl+Tab")
        note("the alarm's minute is tomorrow: the next day's tab is chosen")
    # The German locale reads times on a 24-hour clock: no AM/PM to choose.
    app.replace_text(IDC_HOUR, str(ALARM.hour))
    app.replace_text(IDC_MINUTE, f"{ALARM.minute:02d}")
    app.click(IDC_RUN)
    left = wait_until(app.countdown, 5, f'after Start "Time left" shows no countdown but {app.text(IDC_TIME_LEFT)!r}')
    check(app.text(IDC_TIME_LEFT).lstrip().startswith("0 Tage "),
          f'the countdown reads {app.text(IDC_TIME_LEFT)!r}, not "0 Tage ..."')
    check(app.text(IDC_RUN) == "St&opp", f'while armed the Run button reads {app.text(IDC_RUN)!r}, not "St&opp"')
    screenshot(app, "armed")
    note(f"armed, {left} s to go")

    # Escape while armed asks before quitting, in German.
    app.activate()
    app.key("Escape")
    question = app.wait_message_box(5, "Escape while armed")
    check(question.startswith("Der Wecker ist gestellt auf ") and " um " in question
          and question.endswith("\nDozemark beenden und den Wecker abbrechen?"),
          f"the question before quitting reads {question!r}")
    app.answer(IDNO)

    while not sounding(0.3):
        app.require_alive("while its alarm was armed")
        if harness.program_time() > ALARM.timestamp() + 5:
            fail(f"5 s after {ALARM:%H:%M} on its clock the alarm had made no sound")
    check(app.text(IDC_TEST) == "S&päter" and app.text(IDC_RUN) == "St&opp",
          f"while it rings the buttons read {app.text(IDC_TEST)!r} and {app.text(IDC_RUN)!r}")
    app.activate()
    app.key("alt+p")
    # Snoozed, the device may stay open and write silence.
    check(eventually(lambda: not tone_heard(0.5), 5), "Snooze by its German mnemonic (Alt+P) did not end the tone")
    check(eventually(lambda: app.text(IDC_TEST) == "&Testen", 2),
          f'after Snooze the Test button reads {app.text(IDC_TEST)!r}, not "&Testen"')
    screenshot(app, "snoozed")

    app.click(IDC_RUN)
    check(eventually(lambda: app.text(IDC_RUN) == "Sta&rt", 2),
          f'after Stop the Run button reads {app.text(IDC_RUN)!r}, not "Sta&rt"')

run(test, env=german_environment())

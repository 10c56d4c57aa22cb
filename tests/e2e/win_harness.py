"""Drives the Windows Dozemark under Wine from outside, as a user would.

session.sh has set up the desktop and a private HOME whose ALSA default
device writes a WAV file, which Wine's sound goes to as well. Wine's windows
are X windows, but their controls are not, and the accessibility bus does
not see them: a probe inside Wine (DialogProbe.cpp) reads the controls' texts,
states and places, and the test clicks and types through the X server.

Each test has a Wine server of its own, which the test ends; the tests of the
prefix run one at a time, so that Wine's desktop services start on the
test's own display.
"""

import os
import signal
import subprocess

import harness
from harness import check, click_at, eventually, fail, note, tool, viewable, wait_until

WINE = os.environ["DOZEMARK_E2E_WINE"]
WINESERVER = os.environ["DOZEMARK_E2E_WINESERVER"]
PROBE = os.environ["DOZEMARK_E2E_PROBE"]
WINEPREFIX = os.environ["DOZEMARK_E2E_WINEPREFIX"]

# Control identifiers of the main window's template (res/include/res/resource.h).
IDOK = 1
IDYES = 6
IDNO = 7
IDC_DATE, IDC_LOCAL, IDC_BEEP, IDC_MEDIA_FILE = 1000, 1001, 1004, 1007
IDC_HOUR, IDC_MINUTE, IDC_AM, IDC_PM, IDC_SKIP_TODAY = 1011, 1013, 1015, 1016, 1017
IDC_SAVE_AS, IDC_LOAD, IDC_TEST, IDC_ABOUT, IDC_TIME_LEFT = 1018, 1019, 1020, 1022, 1023
IDC_PROGRESS, IDC_RUN, IDC_PERCENT = 1025, 1026, 1033


def wine_environment(extra=None):
    return dict(os.environ, HOME=harness.HOME, WINEPREFIX=WINEPREFIX, WINEDEBUG="-all",
                WINEDLLOVERRIDES="mscoree,mshtml=", **(extra or {}))


def windows_path(path):
    """The path as a Windows program names it ("Z:\\tmp\\...")."""
    return subprocess.run([WINE, "winepath", "-w", path], env=wine_environment(), capture_output=True, text=True,
                          check=True, timeout=60).stdout.strip()


class WineDozemark:
    """dozemark.exe under Wine on the session's desktop, and the probe beside it."""

    def __init__(self, env=None, args=()):
        # Wine's icons docked in an X notification area take no clicks here
        # (Wine 8 places them wrongly): without one, Wine shows its own
        # tray window, which the test clicks as a user would.
        try:
            os.kill(int(harness.TRAYER_PID), signal.SIGTERM)
        except ProcessLookupError:
            pass  # gone with an earlier start in the same test
        wait_until(lambda: not tool("xdotool", "search", "--pid", harness.TRAYER_PID), 10,
                   "the X notification area did not go away")
        # DOZEMARK_CLOCK_OFFSET_SECONDS as harness.alarm_minute set it.
        self.env = wine_environment(dict(DOZEMARK_CLOCK_OFFSET_SECONDS=str(harness._clock_offset), **(env or {})))
        self.process = self.start(args)
        self.probe = subprocess.Popen([WINE, PROBE], env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      text=True, encoding="utf-8", errors="replace")
        self.window = None

    # --- the process

    def start(self, args=()):
        """Starts dozemark.exe with the arguments; the first start is this one."""
        return subprocess.Popen([WINE, harness.PROGRAM, *args], env=self.env, cwd=harness.HOME)

    def alive(self):
        return self.process.poll() is None

    def require_alive(self, when):
        if not self.alive():
            fail(f"Dozemark quit (exit status {self.process.poll()}) {when}")

    def close(self):
        """Ends the probe, the program and the Wine server with all that runs in it."""
        if self.probe.poll() is None:
            self.probe.stdin.close()
            try:
                self.probe.wait(5)
            except subprocess.TimeoutExpired:
                self.probe.kill()
        subprocess.run([WINESERVER, "-k"], env=self.env, capture_output=True, timeout=30)
        subprocess.run([WINESERVER, "-w"], env=self.env, capture_output=True, timeout=30)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    # --- what the probe reads

    def ask(self, command):
        self.probe.stdin.write(command + "\n")
        self.probe.stdin.flush()
        answer = self.probe.stdout.readline()
        if not answer:
            fail(f"the probe inside Wine gave no answer to {command!r}")
        return answer.rstrip("\r\n")

    def text(self, control):
        return self.ask(f"text {control}").replace("\\n", "\n")

    def enabled(self, control):
        return self.ask(f"enabled {control}") == "1"

    def checked(self, control):
        return self.ask(f"checked {control}") == "1"

    def caption(self, control):
        """A button's caption without its mnemonic's ampersand: "St&op" reads "Stop"."""
        return self.text(control).replace("&", "")

    def window_state(self):
        return self.ask("window")

    def message_box(self):
        """The text of Dozemark's message box, or "" when none shows."""
        return self.ask("box").replace("\\n", "\n")

    def wait_message_box(self, timeout, what):
        return wait_until(self.message_box, timeout, f"{what} showed no message box")

    def answer(self, button):
        if self.ask(f"answer {button}") != "1":
            fail(f"the message box has no button {button} to press")
        eventually(lambda: not self.message_box(), 5)

    def focus(self):
        """The identifier of the control with the keyboard focus, 0 for none."""
        return int(self.ask("focus"))

    def key_moving_focus(self, *keys):
        """Presses the keys, the last of which moves the focus, and waits for
        it to move: the keys before it have had their effect by then."""
        before = self.focus()
        self.key(*keys)
        return eventually(lambda: [now for now in [self.focus()] if now != before], 5)

    def dialog_shown(self, title):
        return self.ask(f"shown {title}") == "1"

    # --- what a user does

    def wait_ready(self):
        wait_until(lambda: self.window_state() == "visible", 60, "no Dozemark window appeared under Wine")
        self.window = wait_until(self._x_window, 10, "the Dozemark window has no X window titled Dozemark")
        wait_until(lambda: viewable(self.window), 10, "the Dozemark window never became viewable")
        self.activate()

    def _x_window(self):
        found = tool("xdotool", "search", "--onlyvisible", "--name", "^Dozemark$").split()
        return int(found[0]) if found else None

    def activate(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", str(self.window)], check=True, timeout=20)

    def click(self, control, button=1, repeat=1):
        """Clicks the middle of a control of the main window."""
        rect = self.ask(f"rect {control}").split()
        if len(rect) != 4:
            fail(f"the probe finds no control {control} in the window ({' '.join(rect)})")
        x, y, width, height = map(int, rect)
        click_at(x + width // 2, y + height // 2, repeat, button)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True, timeout=20)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True, timeout=20)

    def replace_text(self, control, text):
        """Clicks into a field, selects all it holds and types the text over it."""
        self.click(control)
        wait_until(lambda: self.focus() == control, 5, f"a click on field {control} did not give it the focus")
        self.key("End", "shift+Home")
        self.type(text)
        wait_until(lambda: self.text(control) == text, 5, f"typing {text!r} into field {control} did not take")

    def choose_file(self, title, path, replace=False):
        """Types the path into the file dialog with the title and confirms it;
        with replace, confirms replacing the file when the dialog asks."""
        wait_until(lambda: self.dialog_shown(title), 10, f'no "{title}" file dialog appeared')
        self.key("End", "shift+Home")
        self.type(windows_path(path))
        self.key("Return")
        if replace:
            question = wait_until(lambda: self.ask("box *"), 10,
                                  f'the "{title}" dialog did not ask before replacing {path}')
            note(f"the file dialog asks: {question!r}")
            self.key("y")
        wait_until(lambda: not self.dialog_shown(title), 10, f'the "{title}" file dialog did not close')

    def minimise(self):
        subprocess.run(["xdotool", "windowminimize", str(self.window)], check=True, timeout=20)

    def tray_icon(self):
        """Wine's own tray window, shown while an icon is in the notification
        area, as (x, y, width, height) of its inside; None when not shown."""
        for window in tool("xdotool", "search", "--onlyvisible", "--name", "^Wine System Tray$").split():
            info = tool("xwininfo", "-id", window)
            if "IsViewable" in info:
                return tuple(int(info.split(f"{field}:")[1].split()[0])
                             for field in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        return None

    def click_tray_icon(self, button=1, repeat=1):
        """Clicks the first icon of Wine's tray window."""
        place = self.tray_icon()
        if place is None:
            fail("there is no tray icon to click")
        x, y, _, height = place
        click_at(x + height // 2, y + height // 2, repeat, button)

    def tray_menu(self):
        """Right-clicks the tray icon; the place of the menu that shows, as
        (x, y, width, height) on the screen."""
        for attempt in range(2):
            self.click_tray_icon(button=3)
            if eventually(lambda: self.ask("menu") == "1", 3):
                break
            # Wine sometimes takes the first click on its tray window for
            # the window manager's focus alone.
            note("a right click on the tray icon showed no menu; clicking again")
        else:
            fail("right clicks on the tray icon showed no menu")
        # The menu is the program's one override-redirect X window.
        for window in tool("xdotool", "search", "--onlyvisible", "--class", "dozemark.exe").split():
            info = tool("xwininfo", "-id", window)
            if "Override Redirect State: yes" in info:
                return tuple(int(info.split(f"{field}:")[1].split()[0])
                             for field in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        fail("the tray icon's menu has no X window")

    def pick_tray_menu(self, last):
        """Opens the tray icon's menu and clicks its first item, or its last.
        The menu does not get the keyboard under Wine: it is clicked."""
        x, y, width, height = self.tray_menu()
        click_at(x + width // 2, y + height - 8 if last else y + 8)
        wait_until(lambda: self.ask("menu") == "0", 5, "the tray icon's menu did not close after a click on an item")

    def countdown(self):
        """Seconds in "Time left", or None when it shows no countdown."""
        return harness.seconds_left(self.text(IDC_TIME_LEFT))


def set_alarm_time(app, moment):
    """Types the moment's time into the form on the 12-hour clock."""
    app.replace_text(IDC_HOUR, str((moment.hour + 11) % 12 + 1))
    app.replace_text(IDC_MINUTE, f"{moment.minute:02d}")
    app.click(IDC_PM if moment.hour >= 12 else IDC_AM)


def run(test, env=None, args=(), hidden=False):
    """Starts Dozemark under Wine with the arguments, waits for its window
    (for one that stays hidden with hidden), runs test(app), ends it and
    reports every fault."""
    app = None
    try:
        app = WineDozemark(env, args)
        if hidden:
            wait_until(lambda: app.window_state() == "hidden", 60, "no hidden Dozemark window appeared under Wine")
        else:
            app.wait_ready()
        test(app)
    except harness._Stop as stop:
        print("FAIL:", stop, flush=True)
        harness._problems.append(str(stop))
    finally:
        if app is not None:
            app.close()
    if harness._problems:
        print(f"{len(harness._problems)} fault(s) seen", flush=True)
        raise SystemExit(1)
    print("PASS", flush=True)


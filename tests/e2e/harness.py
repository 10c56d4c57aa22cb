"""Drives Dozemark from outside, as a user and a screen reader would.

session.sh has set up the desktop (DISPLAY, the accessibility bus, openbox,
trayer, dunst) and a private HOME whose ALSA default device writes a WAV file.
A test module calls run(test); test(app) gets a started Dozemark, records
faults with check() and stops at the first one it cannot go on from with
fail(). Every fault is printed as what the user would have seen.
"""

import datetime
import json
import math
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = os.environ["DOZEMARK_E2E_PROGRAM"]
HOME = os.environ["DOZEMARK_E2E_HOME"]
WAV = os.environ["DOZEMARK_E2E_WAV"]
TRAYER_PID = os.environ["DOZEMARK_E2E_TRAYER_PID"]
DUNST = os.environ["DOZEMARK_E2E_DUNST"]

_problems = []


class _Stop(Exception):
    pass


def check(ok, message):
    """Records a fault and lets the test go on."""
    if not ok:
        print("FAIL:", message, flush=True)
        _problems.append(message)
    return ok


def fail(message):
    """Records a fault the test cannot go on from."""
    raise _Stop(message)


def note(message):
    print("--", message, flush=True)


def pump(seconds):
    """Lets time pass while accessibility events are delivered."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def eventually(condition, timeout, interval=0.1):
    """Polls condition until it returns something true; None at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        pump(interval)


def wait_until(condition, timeout, message, interval=0.1):
    """Polls condition until it returns something true; fails with message at the deadline."""
    value = eventually(condition, timeout, interval)
    if not value:
        fail(message)
    return value


def tool(*args):
    """Output of a desktop tool; empty when it fails (a window that went away)."""
    result = subprocess.run(args, capture_output=True, text=True, timeout=20)
    return result.stdout if result.returncode == 0 else ""


def listen(kinds, enough, seconds):
    """Accessibility events of the kinds, as (type, source role, source name),
    heard until enough(heard) is true or the time is up."""
    heard = []

    def hear(event):
        heard.append((event.type, event.source.get_role_name(), event.source.get_name()))

    listener = Atspi.EventListener.new(hear)
    for kind in kinds:
        listener.register(kind)
    eventually(lambda: enough(heard), seconds)
    for kind in kinds:
        listener.deregister(kind)
    return heard


def windows_of(pid):
    """X windows that carry the process id, mapped or not."""
    return {int(w) for w in tool("xdotool", "search", "--pid", str(pid)).split()}


def descendants(window):
    """Every window below the given one, by xwininfo's recursive tree."""
    tree = tool("xwininfo", "-tree", "-id", str(window))
    return {int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M)}


def viewable(window):
    return "Map State: IsViewable" in tool("xwininfo", "-id", str(window))


def click_at(x, y, repeat=1, button=1):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y),
                    "click", "--repeat", str(repeat), "--delay", "100", str(button)], check=True, timeout=20)


def click_window(window, repeat=1, button=1):
    """Clicks the middle of an X window, wherever it is reparented."""
    info = tool("xwininfo", "-id", str(window))
    x, y, width, height = (int(re.search(rf"{field}:\s+(-?\d+)", info).group(1))
                           for field in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    click_at(x + width // 2, y + height // 2, repeat, button)


def wav_size():
    try:
        return os.path.getsize(WAV)
    except FileNotFoundError:
        return 0


def sounding(seconds=0.5):
    """True when the WAV grows within the time: the program is playing."""
    before = wav_size()
    pump(seconds)
    return wav_size() > before


def seconds_left(text):
    """Seconds in a countdown text such as "0 days 23:59:41"; None when it is not one."""
    match = re.fullmatch(r"\s*(\d+)\s*(?:days?|Tage?)\s+(\d+):(\d+):(\d+)\s*", text)
    if not match:
        return None
    days, hours, minutes, seconds = map(int, match.groups())
    return ((days * 24 + hours) * 60 + minutes) * 60 + seconds


# Seconds the program's clock runs ahead of the real one: every Dozemark the
# harness starts gets it as DOZEMARK_CLOCK_OFFSET_SECONDS. alarm_minute sets it.
_clock_offset = 0


def program_time():
    """The time on the program's clock, in seconds since 1970."""
    return time.time() + _clock_offset


def program_now():
    """The time on the program's clock, as a local time."""
    return datetime.datetime.fromtimestamp(program_time())


def alarm_minute(ahead):
    """A whole minute that the program's clock reaches the given seconds from
    now (up to a second more), as a local time on that clock. Every Dozemark
    started from here on runs its clock ahead of the real one (by less than
    a minute) so that it does, and the test waits seconds, not a minute."""
    global _clock_offset
    rings = datetime.datetime.fromtimestamp(math.ceil(time.time() + ahead))
    minute = rings.replace(second=0) + datetime.timedelta(minutes=1 if rings.second else 0)
    _clock_offset = round(minute.timestamp() - rings.timestamp())
    return minute


def weekday(moment):
    """The moment's day as the week's entries count it: 0 = Sunday ... 6 = Saturday."""
    return moment.isoweekday() % 7


def short_time(moment):
    """The time as the program writes it on the 12-hour clock of its own language: "7:05 AM"."""
    return f"{(moment.hour + 11) % 12 + 1}:{moment:%M} {'AM' if moment.hour < 12 else 'PM'}"


def long_moment(moment):
    """The moment as the program writes an alarm's day and time in its own language."""
    return f"{moment:%A}, {moment:%B} {moment.day}, {moment.year} at {short_time(moment)}"


def write_week(name, moment, ringing_days):
    """Writes a schedule file into HOME: every entry beeps at the moment's time
    of day, and only the entries of ringing_days (0 = Sunday) are not skipped.
    Returns its path."""
    path = os.path.join(HOME, name)
    with open(path, "w", newline="") as week:
        for day in range(7):
            fields = [f"{moment:%H %M %S}", "", 0, 3, 0, int(day not in ringing_days), int(moment.hour >= 12), 500,
                      "=" * 31]
            week.write("".join(f"{field}\r\n" for field in fields))
    return path


# --- the notification service (dunst, set up by session.sh)

def notifications():
    """What dunst has shown so far, oldest first: for each its id and its values by name without DUNST_."""
    shown = []
    folder = os.path.join(DUNST, "shown")
    for name in sorted((n for n in os.listdir(folder) if n.isdigit()), key=int):
        with open(os.path.join(folder, name)) as record:
            values = dict(line.rstrip("\n")[len("DUNST_"):].split("=", 1) for line in record if "=" in line)
        shown.append((int(name), values))
    return shown


def closed_notification_bodies():
    """The texts of the notifications dunst has closed, as they last read (a replaced text shows here only)."""
    try:
        history = json.loads(tool("dunstctl", "history") or "{}")
    except json.JSONDecodeError:
        return []
    return [entry["body"]["data"] for entry in history.get("data", [[]])[0]]


def notifications_displayed():
    """How many notifications dunst has on the screen; None when it does not answer."""
    count = tool("dunstctl", "count", "displayed").strip()
    return int(count) if count.isdigit() else None


def new_notification(seen, timeout):
    """The first notification shown after the ids in seen, as (id, values); None at the deadline."""
    return eventually(lambda: next(((nid, values) for nid, values in notifications() if nid not in seen), None),
                      timeout)


def pick_notification_action(nid, key):
    """Opens dunst's menu of actions and picks the notification's action with the key, as the user would.

    Returns the actions the menu offered for the notification, as {key: label}.
    """
    menu_file = os.path.join(DUNST, "menu")
    if os.path.exists(menu_file):
        os.remove(menu_file)
    with open(os.path.join(DUNST, "choice"), "w") as choice:
        choice.write(f"[{nid},{key}]")
    subprocess.run(["dunstctl", "context"], check=True, timeout=20)
    # pick.sh moves the whole menu into place at once.
    if not eventually(lambda: os.path.exists(menu_file), 5):
        fail("dunst opened no menu of the notification's actions")
    with open(menu_file) as menu:
        lines = menu.read().splitlines()
    # Each line reads "#Label (application) [id,key]".
    offered = {}
    for line in lines:
        match = re.fullmatch(r"#(.*) \((.*)\) \[(\d+),(.*)\]", line)
        if match and int(match.group(3)) == nid:
            offered[match.group(4)] = match.group(1)
    return offered


def walk(accessible):
    yield accessible
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def has_state(accessible, state):
    return accessible.get_state_set().contains(state)


def text_of(accessible):
    return Atspi.Text.get_text(accessible, 0, -1)


def describe(accessible):
    return f'{accessible.get_role_name()} "{accessible.get_name()}"'


class Dozemark:
    """The program under test, started on the session's desktop."""

    def __init__(self, args=(), env=None):
        runtime = os.path.join(HOME, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ, HOME=HOME, XDG_CONFIG_HOME=os.path.join(HOME, ".config"),
                   XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   DOZEMARK_CLOCK_OFFSET_SECONDS=str(_clock_offset), **(env or {}))
        # As the user would have typed it in HOME.
        self.command = " ".join(["dozemark", *(os.path.relpath(a, HOME) if os.path.isabs(a) else a for a in args)])
        self.process = subprocess.Popen([PROGRAM, *args], env=env, cwd=HOME)
        self.pid = self.process.pid
        self.window = self.root = None

    def wait_ready(self, exit_button="Exit"):
        self.window = wait_until(self._main_window, 20, "no window titled Dozemark appeared")
        wait_until(lambda: viewable(self.window), 10, "the Dozemark window never became viewable")
        self.root = wait_until(self._on_bus, 20, "Dozemark did not appear on the accessibility bus")
        # Names and states change under the test: always ask the program.
        self.root.set_cache_mask(Atspi.Cache.NONE)
        wait_until(lambda: self.find("push button", exit_button), 10,
                   f"the {exit_button} button never appeared to a screen reader")

    def wait_hidden(self):
        """Waits for a start straight into the notification area; returns the tray icon."""
        icon = eventually(self.tray_icon, 20)
        self.require_alive(f"when started as `{self.command}`")
        if icon is None:
            shown = self._main_window()
            fail(f"`{self.command}` put no icon in the notification area"
                 + (" and showed its window" if shown and viewable(shown) else ""))
        return icon

    def _main_window(self):
        # xdotool matches names without regard to case; the leader window is "dozemark".
        for window in windows_of(self.pid):
            if tool("xdotool", "getwindowname", str(window)) == "Dozemark\n":
                return window
        return None

    def _on_bus(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.pid and app.get_child_count() > 0:
                return app
        return None

    # --- the process

    def exit_status(self):
        return self.process.poll()

    def alive(self):
        return self.exit_status() is None

    def require_alive(self, when):
        if not self.alive():
            fail(f"Dozemark quit (exit status {self.exit_status()}) {when}")

    def close(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    # --- what a screen reader sees

    def everything(self):
        return list(walk(self.root))

    def find(self, role, name):
        """The first accessible with the role ("push button", "radio button", ...; None for any) and name."""
        for accessible in walk(self.root):
            if accessible.get_name() == name and (role is None or accessible.get_role_name() == role):
                return accessible
        return None

    def control(self, role, name):
        found = self.find(role, name)
        if found is None:
            fail(f'a screen reader finds no {role or "control"} named "{name}"')
        return found

    def time_left(self):
        return text_of(self.control("text", "Time left"))

    def day_tabs(self):
        return [a for a in walk(self.root) if a.get_role_name() == "page tab"]

    def selected_day(self):
        """The name of the selected day tab, as a screen reader reads it.

        Qt before 6.5 marks the current page tab "focused" rather than "selected".
        """
        tabs = self.day_tabs()
        for state in (Atspi.StateType.SELECTED, Atspi.StateType.FOCUSED):
            marked = [a.get_name() for a in tabs if has_state(a, state)]
            if len(marked) == 1:
                return marked[0]
        return None

    # --- what a user does

    def act(self, accessible, *names):
        """Does the first of the named actions the accessible offers, as a screen reader would."""
        offered = [Atspi.Action.get_action_name(accessible, i) for i in range(Atspi.Action.get_n_actions(accessible))]
        for name in names:
            if name in offered:
                try:
                    Atspi.Action.do_action(accessible, offered.index(name))
                except GLib.Error:
                    pass  # the reply may time out while the action's effect still happens
                return name
        fail(f"{describe(accessible)} offers none of the actions {names}, only {offered}")

    def click(self, accessible):
        """Clicks the middle of the accessible's place on the screen."""
        box = Atspi.Component.get_extents(accessible, Atspi.CoordType.SCREEN)
        if box.width <= 0 or box.height <= 0:
            fail(f"{describe(accessible)} has no place on the screen")
        click_at(box.x + box.width // 2, box.y + box.height // 2)

    def activate(self):
        """Brings the window to the front with the keyboard focus, through the window manager."""
        subprocess.run(["xdotool", "windowactivate", "--sync", str(self.window)], check=True, timeout=20)

    def key(self, key):
        """Presses the key; the caller waits for its effect."""
        subprocess.run(["xdotool", "key", key], check=True, timeout=20)

    def focused(self, among=None):
        """What reads focused, as (role, name), among the accessibles given or in the whole window."""
        return [(a.get_role_name(), a.get_name()) for a in (self.everything() if among is None else among)
                if has_state(a, Atspi.StateType.FOCUSED)]

    def key_moving_focus(self, key, among=None, timeout=2):
        """Presses the key and waits for the focus to move, as Tab moves it.
        Returns what reads focused then, as focused() does; None when nothing moved."""
        before = self.focused(among)
        self.key(key)
        moved = eventually(lambda: [now for now in [self.focused(among)] if now != before], timeout)
        return moved[0] if moved else None

    def minimise(self):
        subprocess.run(["xdotool", "windowminimize", str(self.window)], check=True, timeout=20)

    def window_viewable(self):
        return viewable(self.window)

    def tray_menu(self):
        """Right-clicks the tray icon; the menu that shows, as a screen reader finds it.

        A popup menu is no child of the application on the accessibility bus,
        so it is caught as it announces that it shows.
        """
        icon = self.tray_icon()
        if icon is None:
            fail("there is no Dozemark icon in the notification area to right-click")
        shown = []

        def hear(event):
            try:
                if (event.detail1 and event.source.get_role_name() == "popup menu"
                        and event.source.get_process_id() == self.pid):
                    shown.append(event.source)
            except GLib.Error:
                pass  # gone again

        listener = Atspi.EventListener.new(hear)
        listener.register("object:state-changed:showing")
        click_window(icon, button=3)
        menu = eventually(lambda: shown and shown[-1], 5)
        listener.deregister("object:state-changed:showing")
        if not menu:
            fail("right-clicking the tray icon showed no menu")
        # The same menu shows again later: always ask the program.
        menu.get_application().set_cache_mask(Atspi.Cache.NONE)
        return menu

    def menu_item(self, menu, name):
        """The menu's item with the name, which the menu must show."""
        items = [a for a in walk(menu) if a.get_role_name() == "menu item"]
        shown = [a for a in items if has_state(a, Atspi.StateType.VISIBLE)]
        for item in shown:
            if item.get_name() == name:
                return item
        fail(f'the tray menu offers no "{name}", only {", ".join(repr(a.get_name()) for a in shown)}')

    # --- the alarm

    def wait_armed_for(self, moment):
        """Waits for the start to have armed the alarm at the moment; returns the Run button, now "Stop"."""
        def armed():
            return self.find("push button", "Stop") and seconds_left(self.time_left()) is not None

        if not eventually(armed, 5):
            button = self.find("push button", "Run")
            fail(f"after `{self.command}` nothing was armed: the Run button reads"
                 f' "{button.get_name() if button else "?"}" and "Time left" reads {self.time_left()!r}')
        text = self.time_left()
        expected = moment.timestamp() - program_time()
        check(abs(seconds_left(text) - expected) <= 3,
              f'after `{self.command}` "Time left" reads {text!r}, not the {expected:.0f} s until the alarm at'
              f" {moment:%H:%M}")
        note(f'armed for {moment:%H:%M}, "Time left" reads {text!r}')
        return self.find("push button", "Stop")

    def wait_ringing(self, moment, late=5):
        """Waits until the alarm sounds, not before the moment on the program's
        clock and at most late seconds past it."""
        ahead = moment.timestamp() - program_time()
        note(f"waiting for the alarm, {ahead:.1f} s ahead on its clock")
        check(ahead > 0, f"the test came to wait for the alarm {-ahead:.1f} s after its moment: give alarm_minute"
              " more seconds ahead")
        while not sounding(0.3):
            self.require_alive(f"while its alarm for {moment:%H:%M} was armed")
            if program_time() > moment.timestamp() + late:
                fail(f"at {program_now():%H:%M:%S} on its clock the alarm set for {moment:%H:%M} had made no sound")
        # The sound reaches the WAV after it starts, so a sound heard before
        # the moment started before it.
        check(program_time() >= moment.timestamp(),
              f"the alarm set for {moment:%H:%M} sounded at {program_now():%H:%M:%S.%f} on its clock, early")
        note(f"ringing at {program_now():%H:%M:%S} on its clock")

    def alarm_timer_armed(self):
        """Whether the program's wall-clock alarm timer is armed, as the kernel
        shows its timerfd (it_value (0, 0) is disarmed); None when it has none.
        This needs no window, so it works while the program is in the tray."""
        folder = f"/proc/{self.pid}/fd"
        try:
            fds = os.listdir(folder)
        except OSError:
            return None  # the program has gone
        for fd in fds:
            try:
                if os.readlink(os.path.join(folder, fd)) != "anon_inode:[timerfd]":
                    continue
                with open(f"/proc/{self.pid}/fdinfo/{fd}") as info:
                    values = dict(line.split(":", 1) for line in info if ":" in line)
            except OSError:
                continue  # closed meanwhile
            if values.get("clockid", "").strip() == "0":
                return values["it_value"].strip() != "(0, 0)"
        return None

    def check_silenced(self, how):
        """Checks that the sound ends within about a second and the program goes on."""
        check(eventually(lambda: not sounding(0.3), 1.5), f"{how} did not end the alarm's sound within a second")
        self.require_alive(f"after {how}")

    def tray_icon(self):
        """The program's window embedded in trayer, if one is there and shown.

        An embedded icon is a window of the program (it carries the program's
        _NET_WM_PID) reparented into trayer's window tree, so it shows in
        xwininfo's recursive tree under one of trayer's own windows.
        """
        mine = windows_of(self.pid)
        for panel in windows_of(TRAYER_PID):
            for window in descendants(panel) & mine:
                if viewable(window):
                    return window
        return None


def run(test, args=(), env=None, hidden=False, exit_button="Exit"):
    """Starts Dozemark with the arguments and the extra environment, runs
    test(app), ends the program and reports every fault. A hidden start
    waits for the tray icon instead of the window, a shown one for the
    window's Exit button, named as in the program's language."""
    app = None
    try:
        app = Dozemark(args, env)
        if hidden:
            app.wait_hidden()
        else:
            app.wait_ready(exit_button)
        test(app)
    except _Stop as stop:
        print("FAIL:", stop, flush=True)
        _problems.append(str(stop))
    except GLib.Error as error:
        # The accessibility bus answers this way when the program has gone.
        if app.alive():
            raise
        message = f"Dozemark quit (exit status {app.exit_status()}) in the middle of the test ({error.message})"
        print("FAIL:", message, flush=True)
        _problems.append(message)
    finally:
        if app is not None:
            app.close()
    if _problems:
        print(f"{len(_problems)} fault(s) seen", flush=True)
        sys.exit(1)
    print("PASS", flush=True)

"""A sound device that hangs never freezes Dozemark. With ALSA's default
device writing into a pipe nobody reads (a hung USB or Bluetooth device, a
stuck sound server), the device is readied before the alarm and hangs there;
at the moment the notification still comes, saying that the sound device
does not answer, and Stop answers at once. A device that stalls in the
middle of a beep (its reader stops reading) leaves Stop as quick, and Exit
still ends the program."""

import os
import subprocess
import threading
import time

from harness import (HOME, alarm_minute, check, closed_notification_bodies, eventually, fail, new_notification, note,
                     notifications, program_time, pump, run, weekday, write_week)

ALARM = alarm_minute(ahead=5)
WEEK = write_week("week.dzm", ALARM, {weekday(ALARM)})
FIFO = os.path.join(HOME, "device.fifo")
# The press goes through the accessibility bus both ways, which takes tens
# of milliseconds on a busy machine; a window held up by the device would
# not answer for seconds, or at all. The calls themselves are timed to the
# microsecond by the sound tests.
ANSWER = 0.5

os.mkfifo(FIFO)
for config in (os.path.join(HOME, ".asoundrc"), os.path.join(HOME, ".config", "alsa", "asoundrc")):
    with open(config, "w") as asoundrc:
        asoundrc.write(f'pcm.!default {{ type file slave.pcm "null" file "{FIFO}" format "raw" }}\n')


def press_and_time(app, button, caption):
    """Presses the button as a screen reader does; seconds until it reads caption.

    The press is answered once the program has handled it, so a program
    whose window's thread is stuck answers late or not at all."""
    start = time.monotonic()
    app.act(button, "Press")
    pressed = time.monotonic()
    if not eventually(lambda: button.get_name() == caption, 5, interval=0.01):
        fail(f'pressing the button left it reading "{button.get_name()}", not "{caption}"')
    note(f"the press was answered in {(pressed - start) * 1000:.0f} ms,"
         f" the caption read after {(time.monotonic() - start) * 1000:.0f} ms")
    return pressed - start


def stalling_reader(stalled, stop):
    """Reads what a device would take for a moment, then stops reading without closing."""
    with open(FIFO, "rb") as fifo:
        fifo.read(48000)
        stalled.set()
        stop.wait()


def waiting_in(pid, call):
    """Whether a thread of the process waits in the kernel function: wait_for_partner
    when it opens a FIFO nobody reads, pipe_write when it writes into a full one."""
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return False
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/wchan") as wchan:
                # Newer kernels name the pipe's own write anon_pipe_write.
                if wchan.read() in (call, f"anon_{call}"):
                    return True
        except OSError:
            pass
    return False


def notify_monitor(log):
    """Starts dbus-monitor writing each Notify call on the session bus into
    the log, and waits until it monitors: the notification's text changes
    in place, which dunst records only once it is closed."""
    with open(log, "w") as out:
        monitor = subprocess.Popen(["dbus-monitor", "--session", "type=method_call,member=Notify"],
                                   stdout=out, stderr=subprocess.DEVNULL)
    # The bus takes its name as it becomes a monitor.
    if not eventually(lambda: "member=NameLost" in read(log), 5):
        monitor.kill()
        fail("dbus-monitor did not start to monitor the session bus")
    return monitor


def read(path):
    with open(path) as text:
        return text.read()


def test(app):
    log = os.path.join(HOME, "notify.log")
    monitor = notify_monitor(log)
    try:
        hung(app, log)
    finally:
        monitor.kill()
        monitor.wait()
    stalled(app)


def hung(app, log):
    """The device hangs from before the alarm on."""
    run_button = app.wait_armed_for(ALARM)
    before = {nid for nid, _ in notifications()}
    readied = False
    while program_time() < ALARM.timestamp():
        app.require_alive("while armed with a hung sound device")
        readied = readied or waiting_in(app.pid, "wait_for_partner")
        pump(0.1)
    check(readied, "the sound device was not readied before the alarm's moment")
    shown = new_notification(before, 3)
    if shown is None:
        fail("with the sound device hung, the alarm showed no notification within 3 s of its moment")
    # The text changes in place; the bus shows it at once, dunst only once
    # Stop has closed the notification.
    check(eventually(lambda: "The sound device does not answer." in read(log), 3),
          "3 s after the alarm, its notification did not say that the sound device does not answer")
    took = press_and_time(app, run_button, "Run")
    note(f"Stop answered in {took * 1000:.0f} ms")
    check(took <= ANSWER, f"with the sound device hung, Stop took {took * 1000:.0f} ms to answer")
    bodies = eventually(closed_notification_bodies, 3) or []
    note(f"closed notifications: {bodies!r}")
    check(any(body.endswith("\nThe sound device does not answer.") for body in bodies),
          "the alarm's notification never said that the sound device does not answer")


def stalled(app):
    """The device comes back for a moment and stalls again, in the middle of a beep test."""
    stalled_now, stop = threading.Event(), threading.Event()
    reader = threading.Thread(target=stalling_reader, args=(stalled_now, stop), daemon=True)
    reader.start()
    test_button = app.control("push button", "Test")
    app.act(test_button, "Press")
    if not eventually(lambda: stalled_now.is_set() and waiting_in(app.pid, "pipe_write"), 5):
        app.require_alive("when the sound device stalled in the middle of a beep")
        fail("the beep test never filled the stalled sound device")
    took = press_and_time(app, test_button, "Test")
    note(f"Stop of the beep test answered in {took * 1000:.0f} ms")
    check(took <= ANSWER, f"with the sound device stalled, Stop took {took * 1000:.0f} ms to answer")

    app.act(app.control("push button", "Exit"), "Press")
    if not eventually(lambda: not app.alive(), 5):
        fail("with the sound device stalled, Exit did not end Dozemark within 5 s")
    stop.set()


run(test, ["--run", WEEK])

"""A sound device that hangs never freezes Dozemark. With ALSA's default
device writing into a pipe nobody reads (a hung USB or Bluetooth device, a
stuck sound server), the device is readied before the alarm and hangs there;
at the moment the notification still comes, saying that the sound device
does not answer, and Stop answers at once. A device that stalls in the
middle of a beep (its reader stops reading) leaves Stop as quick, and Exit
still ends the program."""

import os
import threading
import time

from harness import (HOME, alarm_minute, check, closed_notification_bodies, eventually, fail, new_notification, note,
                     notifications, pump, run, weekday, write_week)

ALARM = alarm_minute(ahead=15)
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


def stalling_reader(stop):
    """Reads what a device would take for a moment, then stops reading without closing."""
    with open(FIFO, "rb") as fifo:
        fifo.read(48000)
        stop.wait()


def test(app):
    run_button = app.wait_armed_for(ALARM)
    before = {nid for nid, _ in notifications()}
    while time.time() < ALARM.timestamp():
        app.require_alive("while armed with a hung sound device")
        pump(0.2)
    shown = new_notification(before, 3)
    if shown is None:
        fail("with the sound device hung, the alarm showed no notification within 3 s of its moment")
    # The notification's text is changed in place, which dunst records only
    # once it is closed: Stop closes it.
    pump(1.5)
    took = press_and_time(app, run_button, "Run")
    note(f"Stop answered in {took * 1000:.0f} ms")
    check(took <= ANSWER, f"with the sound device hung, Stop took {took * 1000:.0f} ms to answer")
    bodies = eventually(closed_notification_bodies, 3) or []
    note(f"closed notifications: {bodies!r}")
    check(any(body.endswith("\nThe sound device does not answer.") for body in bodies),
          "the alarm's notification never said that the sound device does not answer")

    # The device comes back for a moment and stalls again, in the middle of a beep test.
    stop = threading.Event()
    reader = threading.Thread(target=stalling_reader, args=(stop,), daemon=True)
    reader.start()
    test_button = app.control("push button", "Test")
    app.act(test_button, "Press")
    pump(2)
    app.require_alive("when the sound device stalled in the middle of a beep")
    took = press_and_time(app, test_button, "Test")
    note(f"Stop of the beep test answered in {took * 1000:.0f} ms")
    check(took <= ANSWER, f"with the sound device stalled, Stop took {took * 1000:.0f} ms to answer")

    app.act(app.control("push button", "Exit"), "Press")
    if not eventually(lambda: not app.alive(), 5):
        fail("with the sound device stalled, Exit did not end Dozemark within 5 s")
    stop.set()


run(test, ["--run", WEEK])

"""A sound device that is a pipe whose reader goes away (ALSA's file plugin
writing into `head -c`) is an error, not the end of Dozemark: a beep test
into it keeps going, and Stop ends it."""

import os

from harness import HOME, check, eventually, fail, note, run

for config in (os.path.join(HOME, ".asoundrc"), os.path.join(HOME, ".config", "alsa", "asoundrc")):
    with open(config, "w") as asoundrc:
        asoundrc.write('pcm.!default { type file slave.pcm "null" file "|head -c 20000 > /dev/null" format "raw" }\n')


def children(pid):
    """The processes the process started that are still running."""
    running = set()
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # "pid (name) state ppid ...": the name may hold spaces.
                state, parent = stat.read().rpartition(")")[2].split()[:2]
        except (OSError, ValueError):
            continue
        if parent == str(pid) and state != "Z":
            running.add(int(entry))
    return running


def test(app):
    test_button = app.control("push button", "Test")
    app.act(test_button, "Press")
    if not eventually(lambda: test_button.get_name() == "Stop", 2):
        fail(f'pressing Test left it reading "{test_button.get_name()}", not "Stop"')
    # 20000 bytes are about 0.2 s of the beep. Each time the device is
    # opened, ALSA starts a reader of its own; a second one shows that the
    # first pipe broke and Dozemark went on to try the device again.
    readers = set()

    def tried_again():
        app.require_alive("when the pipe its sound went into broke")
        readers.update(children(app.pid))
        return len(readers) >= 2

    if not eventually(tried_again, 5):
        fail(f"in 5 s the beep test started {len(readers)} reader(s) of the pipe, not a second one after the first"
             " broke")
    app.act(test_button, "Press")
    check(eventually(lambda: test_button.get_name() == "Test", 2), f'Stop left the Test button reading "{test_button.get_name()}"')
    note(f"alive after the broken pipe, Test reads {test_button.get_name()!r}")


run(test)

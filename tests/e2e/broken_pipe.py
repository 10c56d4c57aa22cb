"""A sound device that is a pipe whose reader goes away (ALSA's file plugin
writing into `head -c`) is an error, not the end of Dozemark: a beep test
into it keeps going, and Stop ends it."""

import os

from harness import HOME, check, eventually, fail, note, pump, run

for config in (os.path.join(HOME, ".asoundrc"), os.path.join(HOME, ".config", "alsa", "asoundrc")):
    with open(config, "w") as asoundrc:
        asoundrc.write('pcm.!default { type file slave.pcm "null" file "|head -c 20000 > /dev/null" format "raw" }\n')


def test(app):
    test_button = app.control("push button", "Test")
    app.act(test_button, "Press")
    if not eventually(lambda: test_button.get_name() == "Stop", 2):
        fail(f'pressing Test left it reading "{test_button.get_name()}", not "Stop"')
    # 20000 bytes are about 0.2 s of the beep: the pipe breaks well within this.
    pump(3)
    app.require_alive("when the pipe its sound went into broke")
    app.act(test_button, "Press")
    check(eventually(lambda: test_button.get_name() == "Test", 2), f'Stop left the Test button reading "{test_button.get_name()}"')
    note(f"alive after the broken pipe, Test reads {test_button.get_name()!r}")


run(test)

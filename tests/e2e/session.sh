#!/usr/bin/env bash
# Runs one end-to-end test on a desktop of its own: a private D-Bus session,
# Xvfb on a free display, the accessibility bus, openbox and trayer. The
# python test starts Dozemark itself (through harness.py) and drives it.
# Usage: session.sh <dozemark> <test.py>
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

[ $# -eq 2 ] || fail "usage: session.sh <dozemark> <test.py>"
program=$1 test=$2
[ -x "$program" ] || fail "$program is not an executable program"

# The tools, each with the Debian package that brings it (./deps.sh installs them).
need() { command -v "$1" >/dev/null || [ -x "$1" ] || fail "$1 is missing: install the Debian package $2"; }
need Xvfb xvfb
need openbox openbox
need trayer trayer
need xdotool xdotool
need xwininfo x11-utils
need xprop x11-utils
need dbus-run-session dbus-daemon
need dbus-send dbus-bin
need /usr/libexec/at-spi-bus-launcher at-spi2-core
need /usr/bin/python3 python3
/usr/bin/python3 -c "import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi" 2>/dev/null \
  || fail "python3 cannot import Atspi: install the Debian packages python3-gi and gir1.2-atspi-2.0"

# A D-Bus session of its own, so that parallel tests do not meet.
if [ -z "${DOZEMARK_E2E_BUS:-}" ]; then
  DOZEMARK_E2E_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d /tmp/dozemark-e2e.XXXXXX)
pids=()
cleanup() {
  local status=$? pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if ((status != 0)) && [ -s "$work/desktop.log" ]; then
    echo "--- what the desktop's helpers printed:" >&2
    cat "$work/desktop.log" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "$what did not come up within the deadline"
    sleep 0.1
  done
}

# Xvfb picks a free display and writes its number to the file; -noreset keeps
# it from resetting (and refusing connections) each time its last client leaves.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>>"$work/desktop.log" &
pids+=($!)
wait_for 10 "Xvfb" grep -q . "$work/display"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
wait_for 5 "the X display $DISPLAY" xwininfo -root

/usr/libexec/at-spi-bus-launcher --launch-immediately >>"$work/desktop.log" 2>&1 &
pids+=($!)
wait_for 10 "the accessibility bus" \
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetNameOwner string:org.a11y.Bus

openbox --sm-disable >>"$work/desktop.log" 2>&1 &
pids+=($!)
wait_for 10 "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

trayer --edge top --align right --widthtype request --height 24 >>"$work/desktop.log" 2>&1 &
pids+=($!)
export DOZEMARK_E2E_TRAYER_PID=$!
wait_for 10 "trayer" xdotool search --onlyvisible --pid "$DOZEMARK_E2E_TRAYER_PID"
sleep 0.5

# Sound lands in a WAV file instead of a sound card.
mkdir -p "$work/home/.config/alsa"
cat >"$work/home/.asoundrc" <<EOF
pcm.!default { type file slave.pcm "null" file "$work/out.wav" format "wav" }
EOF
cp "$work/home/.asoundrc" "$work/home/.config/alsa/asoundrc"

export DOZEMARK_E2E_PROGRAM=$program
export DOZEMARK_E2E_HOME=$work/home
export DOZEMARK_E2E_WAV=$work/out.wav
# harness.py sits beside this script; no byte code is left in the source tree.
PYTHONPATH=$(dirname "$0")${PYTHONPATH:+:$PYTHONPATH}
export PYTHONPATH PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 "$test"

#!/usr/bin/env bash
# Runs one end-to-end test on a desktop of its own: a private D-Bus session,
# Xvfb on a free display, the accessibility bus, openbox, trayer and dunst as
# the notification service. The python test starts Dozemark itself (through
# harness.py) and drives it.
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
need dunst dunst
need dunstctl dunst
need xwininfo x11-utils
need xprop x11-utils
need dbus-run-session dbus-daemon
need dbus-send dbus-bin
need /usr/libexec/at-spi-bus-launcher at-spi2-core
need /usr/bin/python3 python3
/usr/bin/python3 -c "import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi" 2>/dev/null \
  || fail "python3 cannot import Atspi: install the Debian packages python3-gi and gir1.2-atspi-2.0"

# The program's own language, whatever the caller's, unless a test sets one
# for the program; the desktop's helpers run in it too.
export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=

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

# poll SECONDS COMMAND...: polls COMMAND until it succeeds; false at the deadline.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "$@" || fail "$what did not come up within the deadline"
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

# Under load, trayer sometimes asks for its panel while openbox is still
# taking over the screen, and the panel is never mapped; a fresh trayer is.
for attempt in 1 2 3; do
  trayer --edge top --align right --widthtype request --height 24 >>"$work/desktop.log" 2>&1 &
  pids+=($!)
  DOZEMARK_E2E_TRAYER_PID=$!
  poll 5 xdotool search --onlyvisible --pid "$DOZEMARK_E2E_TRAYER_PID" && break
  ((attempt < 3)) || fail "trayer did not come up within the deadline"
  echo "trayer showed no panel within 5 s; starting it again" >>"$work/desktop.log"
  kill "$DOZEMARK_E2E_TRAYER_PID"
  wait "$DOZEMARK_E2E_TRAYER_PID" 2>/dev/null || true
done
export DOZEMARK_E2E_TRAYER_PID

# tray_owned: whether a notification area owns screen 0's tray selection,
# which a program's icon asks for.
tray_owned() {
  /usr/bin/python3 - <<'EOF'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
display = x11.XOpenDisplay(None)
sys.exit(0 if display and x11.XGetSelectionOwner(display, x11.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)) else 1)
EOF
}
wait_for 5 "trayer's notification area" tray_owned

# dunst shows the desktop's notifications. It records each one it shows (the
# values it read, as NAME=value lines in dunst/shown/<id>) and answers its
# context menu, after keeping it in dunst/menu, with the first line that
# holds the text in dunst/choice, as if the user picked it. Its windows sit
# at the bottom left, away from the tray and the program's window.
dunst_dir=$work/dunst
mkdir -p "$dunst_dir/shown"
cat >"$dunst_dir/record.sh" <<EOF
#!/bin/sh
env | grep '^DUNST_' >'$dunst_dir/shown/.tmp' && mv '$dunst_dir/shown/.tmp' "$dunst_dir/shown/\$DUNST_ID"
EOF
cat >"$dunst_dir/pick.sh" <<EOF
#!/bin/sh
cat >'$dunst_dir/menu.tmp' && mv '$dunst_dir/menu.tmp' '$dunst_dir/menu'
grep -F -m1 -e "\$(cat '$dunst_dir/choice')" '$dunst_dir/menu'
EOF
chmod +x "$dunst_dir/record.sh" "$dunst_dir/pick.sh"
cat >"$dunst_dir/dunstrc" <<EOF
[global]
    dmenu = $dunst_dir/pick.sh
    origin = bottom-left
    offset = 0x0
[record]
    appname = "*"
    script = $dunst_dir/record.sh
EOF
dunst -conf "$dunst_dir/dunstrc" >>"$work/desktop.log" 2>&1 &
pids+=($!)
wait_for 10 "dunst" \
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetNameOwner string:org.freedesktop.Notifications

# Sound lands in a WAV file instead of a sound card.
mkdir -p "$work/home/.config/alsa"
cat >"$work/home/.asoundrc" <<EOF
pcm.!default { type file slave.pcm "null" file "$work/out.wav" format "wav" }
EOF
cp "$work/home/.asoundrc" "$work/home/.config/alsa/asoundrc"

export DOZEMARK_E2E_PROGRAM=$program
export DOZEMARK_E2E_HOME=$work/home
export DOZEMARK_E2E_WAV=$work/out.wav
export DOZEMARK_E2E_DUNST=$dunst_dir
# harness.py sits beside this script; no byte code is left in the source tree.
PYTHONPATH=$(dirname "$0")${PYTHONPATH:+:$PYTHONPATH}
export PYTHONPATH PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 "$test"

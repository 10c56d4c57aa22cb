#!/usr/bin/env bash
# Builds the tests whose code runs on threads of its own with ThreadSanitizer
# (the tsan preset, into build-tsan/) and runs them: the paced tone output on
# its fake device and on ALSA, the desktop opener, the timerfd alarm timer
# and the one-instance hand-over. Fails on a failing test or on any report,
# also from the programs the tests start (the tone probe, the CD player, the
# one-instance helper), whose reports would not fail a test by themselves.
# Usage: tests/tsan/run-tsan.sh [ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
source ./deps.sh

reports="$root/build-tsan/tsan-reports"
rm -rf "$reports"
mkdir -p "$reports"

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j2
status=0
TSAN_OPTIONS="log_path=$reports/report" ctest --preset tsan "$@" || status=$?

if compgen -G "$reports/report*" >/dev/null; then
  cat "$reports"/report*
  echo "ThreadSanitizer reported the above; the reports are in $reports"
  exit 1
fi
exit "$status"

#!/usr/bin/env bash
# Builds the schedule file fuzz target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs it for a bounded time.
# Usage: tests/fuzz/run-fuzz.sh [seconds]   (default 60)
# New inputs go to build-fuzz/corpus; the seeds in tests/fuzz/corpus are only
# read. A finding is saved as build-fuzz/crash-* and the script fails.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-fuzz"
cd "$root"
source ./deps.sh

install_missing clang-14 libclang-rt-14-dev

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DDOZEMARK_FUZZ=ON >/dev/null
cmake --build "$build" --target schedule_file_fuzz -j2

mkdir -p "$build/corpus"
log="$build/fuzz.log"
status=0
"$build/bin/schedule_file_fuzz" "$build/corpus" "$root/tests/fuzz/corpus" \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/" >"$log" 2>&1 || status=$?

if ((status)); then
  tail -n 60 "$log"
  echo "Fuzzing failed (exit status $status); full log: $log"
  exit "$status"
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added)' "$log"
echo "No finding in $seconds s; full log: $log"

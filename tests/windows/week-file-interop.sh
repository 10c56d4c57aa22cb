#!/bin/sh
# A week saved by one system loads in the other with the same moments: the
# schedule file tool, native and under Wine, each writes the sample week,
# the two files must be the same bytes, and each system's reading of either
# file must be the expected one. Both run in Europe/Berlin (TZ; Wine takes
# its system zone from it), the week loaded across both changes: Sunday's
# 02:30 lies in the spring change's gap and in the autumn change's
# repeated hour.
#
# week-file-interop.sh NATIVE_TOOL WINE WINDOWS_TOOL EXPECTED WORK_DIR
set -eu
native=$1 wine=$2 windows=$3 expected=$4 dir=$5

# Written on Thursday 2026-03-19 12:00, a week with no change. Loaded on
# Thursday 2026-03-26 12:00, the Sunday of the spring change 00:00, and
# Thursday 2026-10-22 12:00, before the autumn change.
write_at=1773918000
loads="1774522800 1774738800 1792663200"

rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
"$native" write linux.dzm $write_at
"$wine" "$windows" write windows.dzm $write_at
cmp linux.dzm windows.dzm
status=0
for file in linux windows; do
    "$native" print $file.dzm $loads >linux-reads-$file.txt
    "$wine" "$windows" print $file.dzm $loads >windows-reads-$file.txt
    for reader in linux windows; do
        diff -u "$expected" $reader-reads-$file.txt || status=1
    done
done
exit $status

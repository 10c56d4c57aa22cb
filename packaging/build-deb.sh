#!/usr/bin/env bash
# Builds the Debian package from a fresh Release build in build-deb/ and
# prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."

rm -rf build-deb
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what is installed: the package needs neither tests nor benchmarks.
cmake --build build-deb --parallel 2 --target dozemark dozemark-cdplayer
(cd build-deb && cpack -G DEB >/dev/null)

debs=(build-deb/dozemark_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb in build-deb/" >&2; exit 1; }
realpath "${debs[0]}"

#!/usr/bin/env bash
# Packs the Windows program of a build into dist/dozemark-<version>-windows-x64.zip
# and prints the zip's path. Inside, a folder dozemark-<version> holds
# dozemark.exe with Readme.txt beside it (the Windows read-me,
# res/Readme-windows.txt), where the About box looks for it, and License.txt;
# both texts with CR LF line ends for Windows.
#
#   build-zip.sh [BIN_DIR [OUT_DIR]]
#
# BIN_DIR: the Windows build's programs (build/windows/bin); OUT_DIR: where
# the zip goes (dist). Nothing is built here: build the target
# dozemark_windows first. The program is signed when packaging/sign.sh is
# given a certificate; without one it stays unsigned, and it says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath -m "${1:-$root/build/windows/bin}")
out=$(realpath -m "${2:-$root/dist}")

version=$(sed -n 's/^project(Dozemark VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in $root/CMakeLists.txt" >&2; exit 1; }
[ -f "$bin/dozemark.exe" ] || { echo "no $bin/dozemark.exe: build the target dozemark_windows first" >&2; exit 1; }

mkdir -p "$out"
stage=$(mktemp -d "$out/.stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp "$bin/dozemark.exe" "$stage/dozemark.exe"
"$root/packaging/sign.sh" "$stage/dozemark.exe"
zip="$out/dozemark-$version-windows-x64.zip"
python3 - "$zip" "dozemark-$version" "$stage/dozemark.exe" "$root/res/Readme-windows.txt" "$root/packaging/License.txt" <<'PY'
import os
import sys
import zipfile

zip_path, folder, program, readme, licence = sys.argv[1:]
partial = zip_path + ".part"
with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
    archive.write(program, f"{folder}/dozemark.exe")
    for source, name in ((readme, "Readme.txt"), (licence, "License.txt")):
        with open(source, "rb") as text:
            data = text.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
        archive.writestr(zipfile.ZipInfo.from_file(source, f"{folder}/{name}"), data, zipfile.ZIP_DEFLATED)
# A failed run leaves no half-written zip under the final name.
os.replace(partial, zip_path)
PY
echo "$zip"

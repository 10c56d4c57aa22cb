#!/usr/bin/env bash
# Makes the Windows installer dist/dozemark-<version>-setup.exe from the
# Windows program of a build, with NSIS (packaging/dozemark.nsi), and prints
# its path. It installs dozemark.exe, Readme.txt (the Windows read-me) and
# License.txt, both texts with CR LF line ends. The program, the uninstaller
# and the installer are signed when packaging/sign.sh is given a
# certificate; without one they stay unsigned, and it says so.
#
#   build-installer.sh [BIN_DIR [OUT_DIR [VERSION]]]
#
# BIN_DIR: the Windows build's programs (build/windows/bin); OUT_DIR: where
# the installer goes (dist); VERSION: the version it installs, the
# project's unless given. Nothing is built here: build the target
# dozemark_windows first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath -m "${1:-$root/build/windows/bin}")
out=$(realpath -m "${2:-$root/dist}")
version=${3:-$(sed -n 's/^project(Dozemark VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}

[[ $version =~ ^[0-9]+\.[0-9]+$ ]] || { echo "no version of the form 1.02 (have '$version')" >&2; exit 1; }
[ -f "$bin/dozemark.exe" ] || { echo "no $bin/dozemark.exe: build the target dozemark_windows first" >&2; exit 1; }
command -v makensis >/dev/null || { echo "makensis is missing: install the package nsis" >&2; exit 1; }

mkdir -p "$out"
stage=$(mktemp -d "$out/.stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp "$bin/dozemark.exe" "$stage/dozemark.exe"
"$root/packaging/sign.sh" "$stage/dozemark.exe"
for pair in "res/Readme-windows.txt:Readme.txt" "packaging/License.txt:License.txt"; do
    sed 's/\r$//; s/$/\r/' "$root/${pair%%:*}" >"$stage/${pair##*:}"
done
icons=()
for size in 16 32 48 256; do
    icons+=("$root/res/icons/hicolor/${size}x$size/apps/dozemark.png")
done
python3 "$root/src/win32/res_images.py" ico "$stage/dozemark.ico" "${icons[@]}"

setup="$out/dozemark-$version-setup.exe"
# A failed run leaves no half-written installer under the final name.
if ! makensis -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$stage/${setup##*/}" \
        -DSIGN="$root/packaging/sign.sh" "$root/packaging/dozemark.nsi" >"$stage/makensis.log" 2>&1; then
    cat "$stage/makensis.log" >&2
    exit 1
fi
# What sign.sh said of the uninstaller, which makensis signs under a name
# of its own.
grep -E '^(un)?signed: ' "$stage/makensis.log" | sed 's/: .*/: uninstall.exe/' >&2 || true
"$root/packaging/sign.sh" "$stage/${setup##*/}"
chmod +x "$stage/${setup##*/}"
mv -f "$stage/${setup##*/}" "$setup"
echo "$setup"

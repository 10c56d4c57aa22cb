#!/bin/sh
# packaging/build-zip.sh packs the Windows build into a zip of exactly the
# program, the read-me and the licence, the program as built and the
# Windows read-me (as beside the built program), whose versions are the
# zip's; without a built program it fails and writes nothing.
#
# windows-zip.sh SCRIPT BIN_DIR WORK_DIR README
set -eu
script=$1 bin=$2 dir=$3 readme=$4

rm -rf "$dir"
mkdir -p "$dir/empty"
if "$script" "$dir/empty" "$dir/none" 2>"$dir/error.txt"; then
    echo "build-zip.sh succeeded without a program" >&2
    exit 1
fi
grep -q "no $dir/empty/dozemark.exe" "$dir/error.txt" || { cat "$dir/error.txt" >&2; exit 1; }
[ ! -e "$dir/none" ] || { echo "build-zip.sh wrote into $dir/none without a program" >&2; exit 1; }

zip=$("$script" "$bin" "$dir/out")
case $zip in
    "$dir"/out/dozemark-*-windows-x64.zip) ;;
    *) echo "unexpected zip name: $zip" >&2; exit 1 ;;
esac
version=${zip##*/dozemark-}
version=${version%-windows-x64.zip}
[ "$(ls "$dir/out")" = "${zip##*/}" ] || { ls -la "$dir/out" >&2; exit 1; }
python3 - "$zip" "dozemark-$version" "$bin/dozemark.exe" "$readme" "$bin/Readme.txt" <<'PY'
import re
import sys
import zipfile

zip_path, folder, program, readme, built_readme = sys.argv[1:]
with zipfile.ZipFile(zip_path) as archive:
    assert archive.testzip() is None, "a damaged member"
    names = sorted(archive.namelist())
    expected = sorted(f"{folder}/{name}" for name in ("dozemark.exe", "Readme.txt", "License.txt"))
    assert names == expected, f"the zip lists {names}, not {expected}"
    with open(program, "rb") as built:
        assert archive.read(f"{folder}/dozemark.exe") == built.read(), "dozemark.exe is not the one built"
    for name in ("Readme.txt", "License.txt"):
        text = archive.read(f"{folder}/{name}")
        assert text and text.count(b"\n") == text.count(b"\r\n"), f"{name} has lines not ended by CR LF"
    with open(readme, "rb") as source, open(built_readme, "rb") as built:
        windows = source.read()
        assert built.read() == windows, f"{built_readme} is not {readme}"
    shipped = archive.read(f"{folder}/Readme.txt").decode()
    assert shipped == windows.decode().replace("\n", "\r\n"), f"the zip's Readme.txt is not {readme}"
    # Its title and the packages it names carry the version being shipped.
    version = folder.removeprefix("dozemark-")
    named = re.findall(r"^Dozemark (\S+) for Windows|dozemark-([0-9.]+)-", shipped, re.MULTILINE)
    assert named and all(version in pair for pair in named), f"the read-me names versions {named}, not {version}"
print("listing:", ", ".join(names))
PY

#!/usr/bin/env python3
"""The Windows program as built: its version resource and image version
carry the project's version; stripped (--stripped), it is small, holds no
debug information and names the file beside it that does.

    windows_exe.py PROGRAM VERSION [--stripped]
"""

import os
import struct
import sys
import zlib

from pe_file import PeFile

program, version = sys.argv[1:3]
stripped = sys.argv[3:] == ["--stripped"]
major, minor = (int(part) for part in version.split("."))
exe = PeFile(program)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


check(exe.image_version == (major, minor), f"image version {exe.image_version}, not {(major, minor)}")
file_version, product_version, strings, translations = exe.version_info()
check(file_version == (major, minor, 0, 0), f"file version {file_version}")
check(product_version == (major, minor, 0, 0), f"product version {product_version}")
for name, value in (("FileVersion", version), ("ProductVersion", version), ("ProductName", "Dozemark"),
                    ("OriginalFilename", os.path.basename(program))):
    check(strings.get(name) == value, f"{name} is {strings.get(name)!r}, not {value!r}")
for name in ("CompanyName", "FileDescription", "LegalCopyright"):
    check(strings.get(name), f"no {name}")
# The resource script is UTF-8: a wrong code page garbles the sign.
check("\u00a9" in strings.get("LegalCopyright", ""), f"LegalCopyright is {strings.get('LegalCopyright')!r}")
# The table's name is the language and code page that Translation lists.
check(translations == [(0x0409, 1200)], f"translations {translations}")
check(strings.get("(table)") == "040904B0", f"string table {strings.get('(table)')!r}")

if stripped:
    size = os.path.getsize(program)
    check(size <= 4_000_000, f"{size} bytes, more than 4 MB")
    debug_sections = [name for name, *_ in exe.sections if name.startswith(".debug")]
    check(not debug_sections, f"debug sections left in the program: {debug_sections}")
    # The link: the file's name, zeros to a multiple of four, the file's CRC-32.
    link = exe.section(".gnu_debuglink")
    if link is None:
        check(False, "no .gnu_debuglink section")
    else:
        name = link[:link.index(b"\0")].decode()
        crc = struct.unpack_from("<I", link, (len(name) + 4) & ~3)[0]
        check(name == os.path.basename(program) + ".debug", f"the link names {name!r}")
        debug_file = os.path.join(os.path.dirname(program), name)
        if not os.path.isfile(debug_file):
            check(False, f"no {debug_file}")
        else:
            with open(debug_file, "rb") as f:
                check(zlib.crc32(f.read()) == crc, f"{debug_file} is not the file the link names (CRC-32)")
            debug_names = [name for name, *_ in PeFile(debug_file).sections]
            check(".debug_info" in debug_names and ".debug_line" in debug_names,
                  f"{debug_file} holds {debug_names}")

for failure in failures:
    print(failure, file=sys.stderr)
print("version", ".".join(map(str, file_version)), strings.get("FileVersion"))
sys.exit(1 if failures else 0)

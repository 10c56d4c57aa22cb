#!/usr/bin/env python3
"""The Windows program as built: its version resource and image version
carry the project's version.

    windows_exe.py PROGRAM VERSION
"""

import os
import sys

from pe_file import PeFile

program, version = sys.argv[1:]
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

for failure in failures:
    print(failure, file=sys.stderr)
print("version", ".".join(map(str, file_version)), strings.get("FileVersion"))
sys.exit(1 if failures else 0)

#!/usr/bin/env python3
"""Writes a table of texts in the catalogue's form as a resource script's
STRINGTABLE: the shared string table (res/StringTable.cpp: the tips by
control id, the About item) and the texts only the Windows program shows
(WinOnlyStrings.h).

    string_table.py SOURCE OUT.rc

Each entry there reads {ID, QT_TRANSLATE_NOOP("Context", "text")}, the id a
symbol of res/resource.h or WinResource.h, maybe plus a number; the text is a
C string literal, maybe split into pieces, whose escapes a resource script
reads alike.
"""

import os
import re
import sys

ENTRY = re.compile(r'\{\s*(\w+(?:\s*\+\s*\d+)?)\s*,\s*QT_TRANSLATE_NOOP\(\s*"\w+"\s*,\s*'
                   r'((?:"(?:[^"\\]|\\.)*"\s*)+)\)\s*\}')
PIECE = re.compile(r'"((?:[^"\\]|\\.)*)"')


def main(source, out):
    with open(source, encoding="utf-8") as f:
        entries = ENTRY.findall(f.read())
    if not entries:
        sys.exit(f"{source}: no strings found")
    lines = [f"// Generated from {os.path.basename(source)} by string_table.py: edit that file instead.",
             "#pragma code_page(65001)", "#include \"WinResource.h\"", "STRINGTABLE", "BEGIN"]
    for symbol, literal in entries:
        text = "".join(PIECE.findall(literal)).replace('\\"', '""')
        lines.append(f'    ({symbol}), "{text}"')
    lines.append("END")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])

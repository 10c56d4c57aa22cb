#!/usr/bin/env python3
"""Writes the shared string table (res/StringTable.cpp: the tips by control
id, the About item, the file-error texts) as a resource script's STRINGTABLE.

    string_table.py StringTable.cpp OUT.rc

Each entry there reads {ID, QT_TRANSLATE_NOOP("StringTable", "text")}, the
id a symbol of res/resource.h, maybe plus a number; the text is a C string
literal, maybe split into pieces, whose escapes a resource script reads alike.
"""

import re
import sys

ENTRY = re.compile(r'\{\s*(\w+(?:\s*\+\s*\d+)?)\s*,\s*QT_TRANSLATE_NOOP\(\s*"StringTable"\s*,\s*'
                   r'((?:"(?:[^"\\]|\\.)*"\s*)+)\)\s*\}')
PIECE = re.compile(r'"((?:[^"\\]|\\.)*)"')


def main(source, out):
    with open(source, encoding="utf-8") as f:
        entries = ENTRY.findall(f.read())
    if not entries:
        sys.exit(f"{source}: no strings found")
    lines = ["// Generated from res/StringTable.cpp by string_table.py: edit that file instead.",
             "#pragma code_page(65001)", "#include \"res/resource.h\"", "STRINGTABLE", "BEGIN"]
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

#!/usr/bin/env python3
"""Writes the German of the Windows program's texts, taken from the German
catalogue, as a C++ table that WinTranslate.cpp looks texts up in.

    german_texts.py CATALOGUE.ts OUT.cpp SOURCE...

The texts are those the resource scripts (SOURCE.rc) show: dialog captions
and controls, menu items and string-table entries; and those that other
sources mark for the catalogue with QT_TRANSLATE_NOOP (the About texts the
faces share). Each is looked up by its English in
every context of the catalogue; a text of several lines that the catalogue
has no entry for is looked up line by line. A text without German, or with
two different Germans in two contexts, stops the build: the catalogue is
the one place where German is written. Names (the program's, addresses,
file names) are kept as they are.
"""

import re
import sys
import xml.etree.ElementTree as ET

# A quoted resource-script string: "" is a quote inside it.
STRING = r'"((?:[^"]|"")*)"'
SHOWN = re.compile(r'^\s*(?:CAPTION|CONTROL|MENUITEM)\s+' + STRING)
TABLE_ENTRY = re.compile(r'^\s*[^"/\s][^"]*,\s*' + STRING)
NAME = re.compile(r'^(Dozemark|https?://\S+|[\w.-]+@[\w.-]+|[\w-]+\.txt)$')
MARKED = re.compile(r'QT_TRANSLATE_NOOP\(\s*"\w+"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)')
PIECE = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'"}
C_ESCAPES = {"\n": "\\n", "\t": "\\t", "\\": "\\\\", '"': '\\"'}


def wide_literal(text):
    """The text as a C++ wide string literal, ASCII with escapes."""
    def char(c):
        if " " <= c <= "~" and c not in '\\"':
            return c
        if c in C_ESCAPES:
            return C_ESCAPES[c]
        return f"\\u{ord(c):04x}" if ord(c) < 0x10000 else f"\\U{ord(c):08x}"
    return 'L"' + "".join(map(char, text)) + '"'


def unescape(literal):
    """A resource script's or a C++ string's text; "" is a quote in the former."""
    text = literal.replace('""', '"')
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(0)), text)


def shown_texts(script):
    """The texts a resource script shows, in its order."""
    texts = []
    in_table = False
    with open(script, encoding="utf-8") as f:
        for line in f:
            word = line.strip()
            if word == "STRINGTABLE":
                in_table = True
            elif in_table and word == "END":
                in_table = False
            match = (TABLE_ENTRY if in_table else SHOWN).match(line)
            if match and match.group(1):
                texts.append(unescape(match.group(1)))
    return texts


def marked_texts(source):
    """The texts a C++ source marks for the catalogue, their pieces joined."""
    with open(source, encoding="utf-8") as f:
        return [unescape("".join(PIECE.findall(literal))) for literal in MARKED.findall(f.read())]


def catalogue(path):
    """English -> German forms (one, or the numerus forms), over all contexts."""
    german = {}
    clashes = []
    for message in ET.parse(path).getroot().iter("message"):
        translation = message.find("translation")
        if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
            continue
        if message.get("numerus") == "yes":
            forms = tuple(form.text or "" for form in translation.iter("numerusform"))
        else:
            forms = (translation.text or "",)
        source = message.findtext("source")
        if source in german and german[source] != forms:
            clashes.append(source)
        german[source] = forms
    return german, clashes


def main(ts, out, sources):
    german, clashes = catalogue(ts)
    table = {}
    missing = []
    texts = [text for source in sources
             for text in (shown_texts(source) if source.endswith(".rc") else marked_texts(source))]
    for text in texts:
        parts = [text] if text in german else text.split("\n")
        for part in parts:
            if part in german:
                table[part] = german[part]
            elif not NAME.match(part):
                missing.append(text)
    problems = [f"no German in {ts}: {text!r}" for text in dict.fromkeys(missing)]
    problems += [f"two Germans in {ts}: {text!r}" for text in clashes if text in table]
    if problems:
        sys.exit("\n".join(problems))

    lines = ["// Generated from translations/dozemark_de.ts by german_texts.py: edit that file instead.",
             '#include "WinTranslate.h"', "", "// Sorted by the English, as wcscmp orders it.",
             "extern const SGermanText kGermanTexts[] = {"]
    # wcscmp compares UTF-16 code units.
    for english in sorted(table, key=lambda text: text.encode("utf-16-be")):
        forms = table[english]
        plural = wide_literal(forms[1]) if len(forms) > 1 else "nullptr"
        lines.append(f"    {{{wide_literal(english)}, {wide_literal(forms[0])}, {plural}}},")
    lines += ["};", f"extern const std::size_t kGermanTextCount = {len(table)};"]
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])

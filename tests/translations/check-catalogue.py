#!/usr/bin/env python3
"""Usage: check-catalogue.py LUPDATE SOURCE_DIR CATALOGUE.ts

Brings a copy of the catalogue up to date with the texts in SOURCE_DIR/src
and SOURCE_DIR/res, as the update_translations target would, and fails for
every text without a finished translation, and for every translation that
loses or adds a %N placeholder, a line break or the & of a mnemonic."""

import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%L?\d+")


def mnemonics(text):
    # "&&" is a literal ampersand.
    return text.replace("&&", "").count("&")


def problems(source, translation):
    found = []
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(translation)):
        found.append("placeholders differ")
    if source.count("\n") != translation.count("\n"):
        found.append("line breaks differ")
    if mnemonics(source) != mnemonics(translation):
        found.append("mnemonic differs")
    return found


def check(catalogue):
    failures = []
    for context in ET.parse(catalogue).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            forms = [translation.text or ""]
            if message.get("numerus") == "yes":
                forms = [form.text or "" for form in translation.iter("numerusform")]
            if kind == "unfinished" or not all(forms):
                failures.append(f"{name}: {source!r}: not translated")
                continue
            for form in forms:
                failures += [f"{name}: {source!r} -> {form!r}: {why}" for why in problems(source, form)]
    return failures


def main():
    lupdate, source_dir, catalogue = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        copy = Path(folder) / Path(catalogue).name
        shutil.copyfile(catalogue, copy)
        root = Path(source_dir)
        subprocess.run([lupdate, "-silent", "-locations", "none", str(root / "src"), str(root / "res"),
                        "-ts", str(copy)], check=True)
        failures = check(copy)
    for failure in failures:
        print(failure)
    print(f"{len(failures)} problem(s) in {catalogue}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

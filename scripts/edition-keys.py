#!/usr/bin/env python3
"""Writes a catalogue's key -> character table in the package's edition form.

Run when a curriculum change makes a new edition, on the new books.plist:

    scripts/edition-keys.py build/package/books.plist 3 > package/curriculum/editions/edition-3-keys.txt

(edition 1's table was written from the books.plist that edition shipped.)
tests/content/catalogue-edition.sh runs it on the built package to hold the
catalogue to the current edition's table.

One line per lesson: BOOK TAG LESSON CHARACTERS, the characters in position
order, books and lessons in numeric order.
"""
import plistlib
import re
import sys

KEY = re.compile(r"^b(\d+)_(szb|xzb)_cn_(\d+)_(\d+)$")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: edition-keys.py BOOKS.plist EDITION")
    with open(sys.argv[1], "rb") as f:
        entries = plistlib.load(f)["dict"]
    lessons = {}
    for key, value in entries.items():
        m = KEY.match(key)
        if not m:
            continue
        book, tag, lesson, font = int(m[1]), m[2], int(m[3]), int(m[4])
        if not isinstance(value, str) or len(value) != 1:
            sys.exit(f"{key}: not one character: {value!r}")
        lessons.setdefault((book, tag, lesson), {})[font] = value
    out = sys.stdout
    out.write(f"# Catalogue edition {sys.argv[2]}: each lesson's characters in position order.\n")
    out.write("# BOOK TAG LESSON CHARACTERS (szb: recognise table, xzb: write table)\n")
    for (book, tag, lesson) in sorted(lessons, key=lambda k: (k[0], k[1] != "szb", k[2])):
        fonts = lessons[(book, tag, lesson)]
        if sorted(fonts) != list(range(1, len(fonts) + 1)):
            sys.exit(f"b{book}_{tag} lesson {lesson}: positions are not 1..{len(fonts)}")
        out.write(f"{book} {tag} {lesson} {''.join(fonts[f] for f in sorted(fonts))}\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints a built catalogue as a teacher reads it: book by book, lesson by
lesson, each card's character, reading and words; or the dictionary row of
characters.  usage: catalogue-dump.py PACKAGE [books 1,2,9] [--row 字...]
[--definitions N SEED]"""
import plistlib, random, sqlite3, sys

def load(pkg):
    with open(pkg + "/books.plist", "rb") as f:
        return plistlib.load(f)["dict"]

def book(d, b):
    for t, name in (("szb", "recognise"), ("xzb", "write")):
        n = int(d.get(f"b{b}_{t}_catalog_num", 0))
        print(f"== book {b} {name} table: {n} lessons")
        for c in range(1, n + 1):
            m = int(d[f"b{b}_{t}_catalog_{c}_num"])
            cards = [(d[f"b{b}_{t}_cn_{c}_{f}"], d[f"b{b}_{t}_py_{c}_{f}"], d[f"b{b}_{t}_ci_{c}_{f}"]) for f in range(1, m + 1)]
            print(f"{d[f'b{b}_{t}_catalog_{c}_name']}: " + "".join(x[0] for x in cards))
            if t == "szb" or "--words" in sys.argv:
                for ch, py, ci in cards:
                    print(f"    {ch} {py}  {ci}")

def main():
    pkg = sys.argv[1]
    args = sys.argv[2:]
    if "--row" in args:
        db = sqlite3.connect(pkg + "/zidian_v3.db3")
        for ch in args[args.index("--row") + 1:]:
            for (c,) in db.execute("select Content from WordDictionary where Word=?", (ch,)):
                print(ch, c.replace("<br>", "\n   "))
        return
    if "--definitions" in args:
        i = args.index("--definitions")
        n, seed = int(args[i + 1]), int(args[i + 2])
        d = load(pkg)
        chars = sorted({v for k, v in d.items() if "_cn_" in k})
        db = sqlite3.connect(pkg + "/zidian_v3.db3")
        for ch in random.Random(seed).sample(chars, n):
            (c,) = db.execute("select Content from WordDictionary where Word=?", (ch,)).fetchone()
            parts = [p for p in c.split("<br>") if not p.startswith(("读音", "结构", "笔顺"))]
            print(ch, " | ".join(parts))
        return
    d = load(pkg)
    for b in (args[0].split(",") if args else ["1"]):
        book(d, int(b))

main()

#!/usr/bin/env python3
"""Prints a random sample of catalogue cards with their dictionary rows, for
a teacher to judge by eye: N from books 1-4 and N from books 9-12.
usage: catalogue-sample.py PACKAGE N SEED"""
import plistlib, random, sqlite3, sys

pkg, n, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
d = plistlib.load(open(pkg + "/books.plist", "rb"))["dict"]
db = sqlite3.connect(pkg + "/zidian_v3.db3")
cards = {}
for k, v in d.items():
    if "_szb_cn_" in k:
        b = int(k[1:k.index("_")])
        at = k.split("_cn_")[1]
        cards.setdefault(v, (b, d[f"b{b}_szb_py_{at}"], d[f"b{b}_szb_ci_{at}"]))
rng = random.Random(seed)
for lo, hi in ((1, 4), (9, 12)):
    pool = sorted(c for c, x in cards.items() if lo <= x[0] <= hi)
    for ch in rng.sample(pool, n):
        b, py, ci = cards[ch]
        (c,) = db.execute("select Content from WordDictionary where Word=?", (ch,)).fetchone()
        parts = [p for p in c.split("<br>") if not p.startswith(("结构", "笔顺"))]
        print(f"b{b} {ch} {py} [{ci}] :: " + " | ".join(parts))

#!/usr/bin/env python3
"""Another program reading the records while the app saves a sheet: as soon as
a new sheet file is in the data folder, holds a read transaction on its
user_record.db3 for SECONDS, then lets go. Writes to REPORT how many sheet rows
the database held when the lock was taken, so a scenario can tell that the
app's save came while it was held.

    hold-read.py DATA_DIR SECONDS REPORT
"""
import glob
import os
import sqlite3
import sys
import time

data, seconds, report = sys.argv[1], float(sys.argv[2]), sys.argv[3]
sheets = os.path.join(data, "image_*.png")
before = set(glob.glob(sheets))
deadline = time.monotonic() + 100
while not set(glob.glob(sheets)) - before:
    if time.monotonic() > deadline:
        sys.exit("hold-read: no sheet was saved")
    time.sleep(0.002)
db = sqlite3.connect(os.path.join(data, "user_record.db3"), isolation_level=None, timeout=10)
db.execute("begin")
tables = [row[0] for row in db.execute(
    "select name from sqlite_master where type='table' and name in ('t_font_game560','t_writefont_game626')")]
rows = sum(db.execute(f"select count(*) from {table}").fetchone()[0] for table in tables)
with open(report, "w") as out:
    out.write(f"{rows}\n")
time.sleep(seconds)
db.execute("commit")
db.close()

#!/usr/bin/env python3
"""Another program reading the records while the app saves a sheet: as soon as
the scenario's shot TRIGGER is written (the script takes it, then pauses for
the lock to be taken, then saves), holds a read transaction on the data
folder's user_record.db3 for SECONDS, then lets go. Writes to REPORT how many
sheet rows the database held when the lock was taken, so a scenario can tell
that the app's save came while it was held.

    hold-read.py DATA_DIR SECONDS REPORT TRIGGER
"""
import os
import sqlite3
import sys
import time

data, seconds, report, trigger = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
records = os.path.join(data, "user_record.db3")
deadline = time.monotonic() + 100


def wait_for(ready, what):
    while not ready():
        if time.monotonic() > deadline:
            sys.exit(f"hold-read: {what}")
        time.sleep(0.002)


# Connected before the trigger (the app makes the file; connecting first
# would create it), so the lock is taken the moment the shot is there.
wait_for(lambda: os.path.exists(records), "the app made no user_record.db3")
db = sqlite3.connect(records, isolation_level=None, timeout=10)
wait_for(lambda: os.path.exists(trigger), "the scenario took no shot " + os.path.basename(trigger))
db.execute("begin")
tables = [row[0] for row in db.execute(
    "select name from sqlite_master where type='table' and name in ('t_font_game560','t_writefont_game626')")]
rows = sum(db.execute(f"select count(*) from {table}").fetchone()[0] for table in tables)
with open(report, "w") as out:
    out.write(f"{rows}\n")
time.sleep(seconds)
db.execute("commit")
db.close()

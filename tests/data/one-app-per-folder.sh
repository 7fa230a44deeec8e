#!/usr/bin/env bash
# Two copies of the app on one data folder: while the first runs (in the
# daily review, stopped with SIGSTOP mid-run, so it surely holds the folder),
# a second headless start says that Quillora is already open, exits 0 and
# leaves every file of the folder as it was, and a restore is refused; once
# the first has ended, both work again.
#
#   one-app-per-folder.sh APP QUILLORA_DB PACKAGE_DIR WORK_DIR
set -u
app=$1 db=$2 package=$3 work=$4
rm -rf "$work"
mkdir -p "$work/data" "$work/shots"
fail() { echo "FAIL: $*" >&2; [[ -n ${first:-} ]] && kill -CONT "$first" 2>/dev/null && kill "$first" 2>/dev/null; exit 1; }
state() { (cd "$work/data" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }

# A folder with records and a settings file, then a backup of it.
printf 'settle\nwait 0.5\nquit\n' > "$work/quit.qs"
"$app" --headless --package "$package" --data "$work/data" --script "$work/quit.qs" --shots "$work/shots" \
  > /dev/null 2>&1 || fail "the set-up run failed"
sqlite3 "$work/data/user_record.db3" "create table if not exists t_searchfont_game626(id integer primary key autoincrement,font varchar(10)); insert into t_searchfont_game626 values(NULL,'山');" ||
  fail "cannot prepare the records"
"$db" backup --data "$work/data" --out "$work/backup.tar.gz" > /dev/null || fail "the backup failed"

# The first run opens the daily review (whose answers a restore under it
# would write onto other cards) and prints its scene once there; it holds the
# folder from its start, and nothing else may lock the folder meanwhile, or
# it would not start.
echo '{"appUseTime_new":1}' > "$work/data/settings.json"
printf 'settle\nwait 0.1\ntap img:btn_start1.png\nwait 1.2\ntap img:gate1.png\nwait 1.2\ntap img:game560_review_btn.png\nwait 1.2\nprint scene\nwait 600\n' > "$work/long.qs"
"$app" --headless --package "$package" --data "$work/data" --script "$work/long.qs" --shots "$work/shots" \
  > "$work/first.out" 2> "$work/first.err" &
first=$!
for ((i = 0; i < 3000; i++)); do
  grep -q '^scene ' "$work/first.out" 2> /dev/null && break
  sleep 0.005
done
grep -q '^scene GameSence560Review$' "$work/first.out" ||
  fail "the first run did not reach the review: $(cat "$work/first.out" "$work/first.err")"
kill -STOP "$first"
before=$(state)

"$app" --headless --package "$package" --data "$work/data" --script "$work/quit.qs" --shots "$work/shots2" \
  > "$work/second.out" 2> "$work/second.err"
status=$?
[[ $status == 0 ]] || fail "the second start exited with $status: $(cat "$work/second.err")"
grep -q "is already open on" "$work/second.err" || fail "the second start did not say so: $(cat "$work/second.err")"
[[ -e $work/shots2 ]] && fail "the second start ran its script"
"$db" restore "$work/backup.tar.gz" --data "$work/data" > "$work/restore.out" 2> "$work/restore.err"
status=$?
[[ $status == 3 ]] || fail "restore while the app runs exited with $status"
grep -q "Quillora is running on this data folder" "$work/restore.err" || fail "restore did not say why: $(cat "$work/restore.err")"
[[ $(state) == "$before" ]] || fail "the data folder changed: $(diff <(echo "$before") <(state))"

kill -CONT "$first"
kill -TERM "$first"
wait "$first"
first=""
"$db" restore "$work/backup.tar.gz" --data "$work/data" > "$work/restore.out" 2> "$work/restore.err" ||
  fail "restore after the app ended failed: $(cat "$work/restore.err")"
"$app" --headless --package "$package" --data "$work/data" --script "$work/quit.qs" --shots "$work/shots3" \
  > /dev/null 2> "$work/third.err" || fail "a start after the first ended failed"
grep -q "already open" "$work/third.err" && fail "the folder stayed locked after the first run ended"
echo "second start: exit 0, folder unchanged; restore refused while running, done after"

#!/usr/bin/env bash
# A restore killed (SIGKILL, at its own kill point) in the staging, the move
# and the placing, then the app started headless on the folder: the start
# takes back the first two and finishes the third, so the folder holds
# exactly the old records and sheets or exactly the new, with no staging or
# journal left. quillora-review's start does the same, and so does entering
# a second child whose folder a restore was cut short in; while a restore
# holds the folder, a start says so and touches nothing. A damaged journal
# stops the app's start and the tools that read the records with a message
# (quillora-print's: tests/print), and nothing of the folder changes.
#
#   restore-cut-short.sh APP QUILLORA_DB QUILLORA_REVIEW PACKAGE_DIR WORK_DIR
set -u
app=$1 db=$2 review=$3 package=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
printf 'settle\nwait 0.2\nquit\n' > "$work/quit.qs"
start_app() { "$app" --headless --package "$package" --data "$1" --script "$work/quit.qs" --shots "$work/shots"; }
# What a child would miss: the rows (as the tool prints them) and every sheet and setting, by hash.
contents() {
  "$db" records --data "$1" || echo "records failed"
  (cd "$1" && find . -maxdepth 1 -type f \( -name 'image_*' -o -name settings.json \) -print0 |
    sort -z | xargs -0 -r sha256sum)
  # What the restore kept aside, under one name whatever its time stamp.
  (cd "$1" && find . -mindepth 2 -path './backup-before-restore-*' -type f -print0 | sort -z | xargs -0 -r sha256sum |
    sed 's#backup-before-restore-[^/]*/#aside/#')
}
leftovers() { (cd "$1" && find . -maxdepth 1 -name '.restore-*'); }
# A records folder the app made, with `count` sheets in one practice record.
make_folder() {
  local dir=$1 count=$2 tag=$3
  start_app "$dir" > /dev/null 2>&1 || fail "the set-up run on $dir failed"
  local sql="create table if not exists t_record_game560(id integer primary key autoincrement,record_name text,book_no integer,book_type integer,book_calalog_index integer);
create table if not exists t_font_game560(id integer primary key autoincrement,record_id integer,font_index integer,file_path text);
insert into t_record_game560 values(NULL,'$tag',1,1,1);"
  for ((i = 0; i < count; i++)); do
    cp "$package/ball.png" "$dir/image_1700000000_$i.png"
    printf '%s' "$tag $i" >> "$dir/image_1700000000_$i.png"
    sql+="insert into t_font_game560 values(NULL,1,$((i % 20)),'$dir/image_1700000000_$i.png');"
  done
  sqlite3 "$dir/user_record.db3" "$sql" || fail "cannot fill $dir"
}

make_folder "$work/new-source" 30 new
"$db" backup --data "$work/new-source" --out "$work/new.tar.gz" > /dev/null || fail "the backup failed"
make_folder "$work/data" 12 old
cp -a "$work/data" "$work/pristine"
old=$(contents "$work/data")
reset() { rm -rf "$work/data" && cp -a "$work/pristine" "$work/data"; }
"$db" restore "$work/new.tar.gz" --data "$work/data" > /dev/null 2>&1 || fail "a whole restore failed"
new=$(contents "$work/data")
[[ $old != "$new" ]] || fail "the old and the new data look alike"

# Kill points: the 12 sheets and the database are moved (the app wrote no
# settings yet), the 30 sheets and the database placed.
runs=0
for case in "stage:5 old app" "move:7 old app" "place:9 new app" "place:0 new review" "move:13 old review"; do
  read -r point expected starter <<< "$case"
  reset
  QUILLORA_RESTORE_KILL_AT=$point "$db" restore "$work/new.tar.gz" --data "$work/data" > /dev/null 2>&1
  status=$?
  [[ $status == 137 ]] || fail "$point: the restore was not killed (exit $status)"
  [[ -e $work/data/.restore-journal ]] || fail "$point: no journal after the kill"
  if [[ $starter == app ]]; then
    start_app "$work/data" > /dev/null 2> "$work/start.err" || fail "$point: the app did not start: $(cat "$work/start.err")"
  else
    "$review" due --data "$work/data" > /dev/null 2> "$work/start.err" || fail "$point: quillora-review failed: $(cat "$work/start.err")"
  fi
  grep -q "restore that was cut short" "$work/start.err" || fail "$point: the start did not say what it did: $(cat "$work/start.err")"
  [[ -z $(leftovers "$work/data") ]] || fail "$point: left $(leftovers "$work/data")"
  got=$(contents "$work/data")
  want=$old
  [[ $expected == new ]] && want=$new
  [[ $got == "$want" ]] || fail "$point: not the $expected data after the start: $(diff <(echo "$want") <(echo "$got") | head)"
  runs=$((runs + 1))
done

# A second child's folder: the restore there is cut short the same way, and
# entering the child (--profile) takes it back.
"$app" --headless --package "$package" --data "$work/family" --profile mei --script "$work/quit.qs" \
  --shots "$work/shots" > /dev/null 2>&1 || fail "cannot add a second child"
child=$("$db" records --data "$work/family" --profile mei)
QUILLORA_RESTORE_KILL_AT=move:1 "$db" restore "$work/new.tar.gz" --data "$work/family" --profile mei > /dev/null 2>&1
[[ $? == 137 ]] || fail "the child's restore was not killed"
start_child=$("$app" --headless --package "$package" --data "$work/family" --profile mei --script "$work/quit.qs" \
  --shots "$work/shots" 2>&1) || fail "the child did not start: $start_child"
[[ $start_child == *"took back a restore that was cut short"* ]] || fail "entering the child did not say so: $start_child"
[[ -z $(leftovers "$work/family/profiles/2") ]] || fail "the child's folder kept $(leftovers "$work/family/profiles/2")"
[[ $("$db" records --data "$work/family" --profile mei) == "$child" ]] || fail "the child's records changed"
runs=$((runs + 1))

# While a restore holds the folder (its lock and its journal), a start says
# so rather than that Quillora is already open, and changes nothing.
reset
QUILLORA_RESTORE_KILL_AT=move:7 "$db" restore "$work/new.tar.gz" --data "$work/data" > /dev/null 2>&1
flock "$work/data" sleep 30 &
holder=$!
for ((i = 0; i < 500; i++)); do flock -n "$work/data" true || break; sleep 0.01; done
start_app "$work/data" > /dev/null 2> "$work/start.err" || fail "a start during a restore failed"
kill "$holder"; wait "$holder" 2> /dev/null
grep -q "a backup is being restored into" "$work/start.err" || fail "the start did not say a restore runs: $(cat "$work/start.err")"
[[ -e $work/data/.restore-journal ]] || fail "the start touched the restore's journal"

# A damaged journal: every start refuses and says why; nothing changes.
reset
QUILLORA_RESTORE_KILL_AT=move:7 "$db" restore "$work/new.tar.gz" --data "$work/data" > /dev/null 2>&1
printf 'quillora restore journal 1\nphase mo' > "$work/data/.restore-journal"
state() { (cd "$work/data" && find . -printf '%p %s %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(state)
start_app "$work/data" > /dev/null 2> "$work/start.err"
status=$?
[[ $status != 0 ]] || fail "the app started over a damaged journal"
grep -q "journal cannot be read, so nothing was touched" "$work/start.err" || fail "the app did not say why: $(cat "$work/start.err")"
"$db" records --data "$work/data" > /dev/null 2> "$work/db.err"
[[ $? == 3 ]] || fail "quillora-db read the records over a damaged journal"
"$review" due --data "$work/data" > /dev/null 2> "$work/review.err" && fail "quillora-review read the records over a damaged journal"
for err in db review; do
  grep -q "journal cannot be read" "$work/$err.err" || fail "quillora-$err did not say why: $(cat "$work/$err.err")"
done
[[ $(state) == "$before" ]] || fail "the folder changed: $(diff <(echo "$before") <(state) | head)"
echo "$runs restores cut short, each the old or the new data after the next start; a damaged journal stops every start"

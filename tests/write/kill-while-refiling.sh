#!/usr/bin/env bash
# Kills the app with SIGKILL at random moments while it re-files a large data
# folder of the previous catalogue edition, RUNS times, and after every kill
# checks that user_record.db3 passes its integrity check and is either wholly
# as it was (edition 1, the same rows) or wholly re-filed (edition 2, the
# rows an uninterrupted start makes): never half of each.
#
#   kill-while-refiling.sh APP PACKAGE_DIR EDITIONS_DIR WORK_DIR [RUNS]
#
# EDITIONS_DIR is the source's package/curriculum/editions: the run uses a
# copy of the package (hard links) with those edition files.
set -u
app=$1 base=$2 editions=$3 work=$4 runs=${5:-20}
rm -rf "$work"
mkdir -p "$work/old" "$work/whole"
package=$work/package
cp -al "$base" "$package" 2> /dev/null || { rm -rf "$package"; cp -a "$base" "$package"; } || exit 1
rm -rf "$package/editions" && mkdir "$package/editions" && cp "$editions"/*.txt "$package/editions/" || exit 1
table=$editions/edition-1-keys.txt

# Every position of edition 1 liked, and one record per lesson with a sheet
# per position, as the previous edition stored them (tens of thousands of rows).
python3 - "$table" > "$work/old.sql" << 'PY'
import sys
print("pragma user_version=0; begin;")
print("create table t_likefont_game560(id integer primary key autoincrement,book_no integer,book_type integer,book_calalog_index integer,font_index integer);")
print("create table t_record_game560(id integer primary key autoincrement,record_name text,book_no integer,book_type integer,book_calalog_index integer);")
print("create table t_font_game560(id integer primary key autoincrement,record_id integer,font_index integer,file_path text);")
record = 0
for line in open(sys.argv[1], encoding="utf-8"):
    if not line.strip() or line.startswith("#"):
        continue
    book, tag, lesson, chars = line.split()
    kind = 1 if tag == "szb" else 2
    for copy in range(2):
        record += 1
        print(f"insert into t_record_game560 values(NULL,'r{record}',{book},{kind},{lesson});")
        for font in range(1, len(chars) + 1):
            if copy == 0:
                print(f"insert into t_likefont_game560 values(NULL,{book},{kind},{lesson},{font});")
            print(f"insert into t_font_game560 values(NULL,{record},{font},'s{record}_{font}.png');")
print("commit;")
PY
sqlite3 "$work/old/user_record.db3" < "$work/old.sql" || { echo "FAIL: cannot make the old database"; exit 1; }
echo '{"appUseTime_new":1}' > "$work/old/settings.json"
echo quit > "$work/quit.qs"
rows() {
  sqlite3 -batch "$1/user_record.db3" "pragma user_version; select * from t_likefont_game560 order by id;
    select * from t_record_game560 order by id; select * from t_font_game560 order by id;" | sha256sum
}
before=$(rows "$work/old")
cp -a "$work/old/." "$work/whole/"
"$app" --headless --package "$package" --data "$work/whole" --script "$work/quit.qs" > /dev/null 2> "$work/whole.err"
after=$(rows "$work/whole")
[[ $before != "$after" ]] || { echo "FAIL: an uninterrupted start re-filed nothing: $(cat "$work/whole.err")"; exit 1; }

RANDOM=${QUILLORA_KILL_SEED:-7}
killed=0 whole=0 untouched=0 midway=0
for ((run = 1; run <= runs; run++)); do
  rm -rf "$work/data" && cp -a "$work/old" "$work/data"
  "$app" --headless --package "$package" --data "$work/data" --script "$work/quit.qs" > /dev/null 2> "$work/run.err" &
  pid=$!
  delay_ms=$((RANDOM % 400))
  sleep "$(printf '0.%03d' "$delay_ms")"
  if kill -KILL "$pid" 2> /dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2> /dev/null
  # A journal left behind: the kill came inside the re-filing's transaction.
  [[ -s $work/data/user_record.db3-journal ]] && midway=$((midway + 1))
  integrity=$(sqlite3 "$work/data/user_record.db3" "pragma integrity_check")
  [[ $integrity == ok ]] || { echo "FAIL run $run (killed after $delay_ms ms): $integrity"; exit 1; }
  now=$(rows "$work/data")
  if [[ $now == "$before" ]]; then untouched=$((untouched + 1))
  elif [[ $now == "$after" ]]; then whole=$((whole + 1))
  else echo "FAIL run $run (killed after $delay_ms ms): the records are neither as they were nor re-filed"; exit 1
  fi
  # The start after a kill finishes the job.
  "$app" --headless --package "$package" --data "$work/data" --script "$work/quit.qs" > /dev/null 2>&1
  [[ $(rows "$work/data") == "$after" ]] || { echo "FAIL run $run: the next start did not re-file the records"; exit 1; }
done
echo "$runs runs, $killed killed ($midway inside the transaction): $untouched left as they were, $whole re-filed whole"
((midway > 0)) || { echo "FAIL: no kill came inside the transaction; the test proves nothing"; exit 1; }

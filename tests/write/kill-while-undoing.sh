#!/usr/bin/env bash
# A crash in the seconds 撤销 is offered keeps the record: nothing is removed
# before they are over. The app is killed (SIGKILL) right after the bin of a
# practice record was touched; the record, its rows and its sheet files must
# all be there. The same start left to run removes them, so the kill is what
# kept them.
#
#   kill-while-undoing.sh SCENE_HOST PACKAGE_DIR SHEET_CHECK WORK_DIR
set -u
host=$1 package=$2 check=$3 work=$4
rm -rf "$work"
mkdir -p "$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }
run_host() { # SCENE SCRIPT [SIZE]
  QUILLORA_FIRST_SCENE=$1 "$host" --headless --package "$package" --data "$work/data" --size "${3:-800x480}" \
    --script "$2" --shots "$work/shots"
}

# A practice record of two sheets.
printf 'wait 0.2\n%s\n' "drag 65 55 85 25 6" "tap img:game560_write_btn_save.png" "settle" "wait 1.7" \
  "drag 65 25 85 55 6" "tap img:game560_write_btn_save.png" "settle" "wait 1.7" "quit" > "$work/write.qs"
run_host "write560 1 1 1 1 1" "$work/write.qs" > /dev/null 2>&1 || fail "writing the sheets failed"
"$check" "$work/data" --records 1 --sheets 2 --files 2 > /dev/null || fail "no record of two sheets to delete"

# The bin, then a long wait; killed as soon as the bin was taken. At this
# size the 5 s of virtual time take over a second, far longer than the kill.
printf '%s\n' "wait 0.3" "tap img:game560_recorddetail_delbtn.png" "print scene" "wait 30" > "$work/delete.qs"
QUILLORA_FIRST_SCENE="detail560 1" "$host" --headless --package "$package" --data "$work/data" --size 1600x960 \
  --script "$work/delete.qs" --shots "$work/shots" > "$work/delete.out" 2> "$work/delete.err" &
pid=$!
for ((i = 0; i < 2000; i++)); do
  grep -q '^scene GameSence560RecordDetail$' "$work/delete.out" 2> /dev/null && break
  sleep 0.002
done
kill -KILL "$pid" 2> /dev/null || fail "the app ended before it was killed: $(cat "$work/delete.err")"
wait "$pid" 2> /dev/null
grep -q '^scene GameSence560RecordDetail$' "$work/delete.out" || fail "the bin was never touched"
"$check" "$work/data" --records 1 --sheets 2 --files 2 > "$work/check.out" 2>&1 ||
  fail "a kill while 撤销 was offered lost the record: $(cat "$work/check.out")"

# Not killed, the same start removes the record once the seconds are over.
printf '%s\n' "wait 0.3" "tap img:game560_recorddetail_delbtn.png" "wait 6" "quit" > "$work/delete-wait.qs"
run_host "detail560 1" "$work/delete-wait.qs" > /dev/null 2>&1 || fail "the waiting run failed"
"$check" "$work/data" --records 0 --sheets 0 --files 0 > "$work/check.out" 2>&1 ||
  fail "waiting did not remove the record: $(cat "$work/check.out")"
echo "killed while 撤销 was offered: the record and its 2 sheets kept; left to run: removed"

#!/usr/bin/env bash
# Kills the app with SIGKILL at random moments while it is saving handwriting
# sheets, RUNS times over the same data directory, and after every kill checks
# that user_record.db3 passes its integrity check, that every sheet row names a
# complete RGBA PNG, that no partial PNG sits under a sheet's final name, and
# that no complete one is without its row, in the database or kept beside it
# (whatever moment the kill came, the sweep of the next start takes no sheet).
# Every start sweeps unrecorded sheets regardless of their age, so the checks
# also show that the sweep never takes a recorded one; a last start must leave
# no sheet file without its row.
#
#   kill-while-saving.sh SCENE_HOST PACKAGE_DIR SHEET_CHECK WORK_DIR [RUNS]
set -u
host=$1 package=$2 check=$3 work=$4 runs=${5:-50}
rm -rf "$work"
mkdir -p "$work/data"

# A whole lesson of fifteen characters, a sheet saved about every 0.2 s.
script=$work/write-lesson.qs
{
  echo "wait 0.2"
  for _ in $(seq 15); do
    echo "drag 65 55 85 25 6"
    echo "drag 65 25 85 55 6"
    echo "tap img:game560_write_btn_save.png"
    echo "settle"
    echo "wait 1.7"
  done
} > "$script"

RANDOM=${QUILLORA_KILL_SEED:-11}
killed=0
for ((run = 1; run <= runs; run++)); do
  QUILLORA_SHEET_SWEEP_AGE=0 QUILLORA_FIRST_SCENE="write560 1 1 1 1 1" "$host" --headless --package "$package" --data "$work/data" \
    --script "$script" --shots "$work/shots" > "$work/run.out" 2> "$work/run.err" &
  pid=$!
  delay_ms=$((50 + RANDOM % 850))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if kill -KILL "$pid" 2> /dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2> /dev/null
  if ! "$check" "$work/data" --all-files-decode --none-lost > "$work/check.out" 2>&1; then
    echo "FAIL run $run (killed after $delay_ms ms): $(cat "$work/check.out")" >&2
    exit 1
  fi
done
before=$(cat "$work/check.out")
# As a kill between a sheet's rename and its row leaves it: a complete sheet no row names.
sheet=$(find "$work/data" -maxdepth 1 -name 'image_*.png' -print -quit)
[[ -n $sheet ]] || { echo "FAIL: no sheet was saved" >&2; exit 1; }
cp "$sheet" "$work/data/image_1_999999.png"
echo quit > "$work/quit.qs"
QUILLORA_SHEET_SWEEP_AGE=0 QUILLORA_FIRST_SCENE="write560 1 1 1 1 1" "$host" --headless --package "$package" \
  --data "$work/data" --script "$work/quit.qs" > "$work/run.out" 2> "$work/run.err"
if [[ -e $work/data/image_1_999999.png ]]; then
  echo "FAIL: the last start left the unrecorded sheet image_1_999999.png" >&2
  exit 1
fi
if ! "$check" "$work/data" --all-files-decode --no-unrecorded > "$work/check.out" 2>&1; then
  echo "FAIL after the last start's sweep: $(cat "$work/check.out")" >&2
  exit 1
fi
echo "$runs runs, $killed killed mid-run: $before; after the last start: $(cat "$work/check.out")"
[[ $killed -gt 0 ]] || { echo "FAIL: no run was killed; the kills came too late" >&2; exit 1; }

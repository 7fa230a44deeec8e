#!/usr/bin/env bash
# Kills the app with SIGKILL while a saved sheet flies away, RUNS times over
# the same data directory, each time at another moment of the 1.5 s
# animation: the script saves a sheet, runs the animation for a random part
# of it, takes a shot and holds still (in real time) until the kill. After
# every kill each sheet the child saw fly away is in the database with its
# row, no kept row is left over, and the next start (which sweeps unrecorded
# sheets regardless of their age) takes none of them.
#
#   kill-while-flying.sh SCENE_HOST PACKAGE_DIR SHEET_CHECK WORK_DIR [RUNS]
set -u
host=$1 package=$2 check=$3 work=$4 runs=${5:-20}
rm -rf "$work"
mkdir -p "$work/data" "$work/shots"

RANDOM=${QUILLORA_KILL_SEED:-17}
for ((run = 1; run <= runs; run++)); do
  # 0.025 s to 1.475 s into the animation, in whole frames.
  frames=$((1 + RANDOM % 59))
  flying=$(printf '0.%03d' $((frames * 25)))
  ((frames >= 40)) && flying=$(printf '1.%03d' $(((frames - 40) * 25)))
  script=$work/run-$run.qs
  {
    echo "wait 0.2"
    echo "drag 65 55 85 25 6"
    echo "drag 65 25 85 55 6"
    echo "tap img:game560_write_btn_save.png"
    echo "settle"
    echo "wait $flying"
    echo "shot flying"
    echo "pause 10"
  } > "$script"
  rm -f "$work/shots/flying.png"
  QUILLORA_SHEET_SWEEP_AGE=0 QUILLORA_FIRST_SCENE="write560 1 1 1 1 1" "$host" --headless --package "$package" \
    --data "$work/data" --script "$script" --shots "$work/shots" > "$work/run.out" 2> "$work/run.err" &
  pid=$!
  for ((i = 0; i < 2000; i++)); do
    [[ -e $work/shots/flying.png ]] && break
    sleep 0.005
  done
  if [[ ! -e $work/shots/flying.png ]]; then
    kill -KILL "$pid" 2> /dev/null
    echo "FAIL run $run: the sheet never flew; stderr: $(tail -n 5 "$work/run.err")" >&2
    exit 1
  fi
  kill -KILL "$pid"
  wait "$pid" 2> /dev/null
  if ! "$check" "$work/data" --all-files-decode --no-unrecorded --kept 0 --sheets "$run" --files "$run" \
    > "$work/check.out" 2>&1; then
    echo "FAIL run $run (killed $flying s into the animation): $(cat "$work/check.out")" >&2
    exit 1
  fi
done
echo "$runs kills during the animation: $(cat "$work/check.out")"

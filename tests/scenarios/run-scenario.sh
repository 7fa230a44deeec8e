#!/usr/bin/env bash
# Runs one scenario file against the real binary, headless, and checks what it
# printed, its exit status and the files it left in its data directory.
#
#   run-scenario.sh BINARY PACKAGE_DIR SCENARIO.qs WORK_DIR
#
# A scenario is a script of the app's headless interface; lines starting with
# "#!" or "#>" are read here (the app sees them as comments):
#   #! run                 starts the next run (same data directory: a restart)
#   #! size WxH            window size of this run (default 800x480)
#   #! args ARGS           more command-line options for the app in this run
#   #! exit N              expected exit status of this run (default 0)
#   #! settings JSON       settings.json written into the data directory before this run
#   #! create NAME TEXT    file written into the data directory before this run
#   #! copy NAME FILE      the package's FILE copied into the data directory as
#                          NAME before this run (a picture where a sheet must be one)
#   #! sql FILE            sqlite3 runs FILE (beside the scenario) on the data
#                          directory's user_record.db3 before this run
#   #! requires NAME       skip the scenario unless the package holds NAME
#   #! requires-text KEY   skip the scenario unless the package's strings.plist has KEY
#   #! package NAME FILE   every run uses a copy of the package (hard links) whose
#                          NAME is FILE (relative to the scenario's folder)
#   #! without NAME        every run uses such a copy that lacks NAME
#   #! file NAME           after the run: the data directory holds NAME
#   #! no-file NAME        after the run: it does not
#   #! same NAME           after the run: data NAME is byte-identical to package NAME
#   #! has REGEX           after the run: some stdout line matches (grep -E)
#   #! db QUERY = ROWS     after the run: sqlite3 QUERY on the data directory's
#                          user_record.db3 prints ROWS ("|" between columns,
#                          "," between rows; nothing after "=" for no row)
#   #! db-in DIR QUERY = ROWS  the same on DIR/user_record.db3 of the data
#                          directory (a second child's folder, "profiles/2")
#   #! sheets ARGS         after the run: the handwriting sheets check
#                          ($QUILLORA_SHEET_CHECK DATA_DIR ARGS) passes
#   #! lacks REGEX         after the run: no stdout line matches
#   #! server              start feedback-server.py on 127.0.0.1 for the whole
#                          scenario; in "#! settings", @SERVER@ becomes its
#                          address and @CLOSED@ an address nothing listens on
#   #! posted BODY         after the run: the server received a POST whose body
#                          is exactly BODY
#   #! nothing-posted      after the run: the server has received no POST at all yet
#   #! tool PROGRAM ARGS   after the run: PROGRAM (built beside the app) runs with
#                          ARGS, @DATA@ being the data directory and @PACKAGE@
#                          the app's package, and exits with 0
#   #! tool-has REGEX      some stdout line of the last "#! tool" matches (grep -E)
#   #! tool-lacks REGEX    no stdout line of the last "#! tool" matches
#   #! hold-read SECONDS   during the run, once the script took "shot hold-read",
#                          another process holds a read transaction on
#                          user_record.db3 for SECONDS (hold-read.py); the script
#                          pauses after that shot for the lock to be taken
#   #! held-before N       after the run: that reader took its lock while the
#                          sheet tables held N rows (so the save came while it held)
#   #! file-size-limit KB  the app may write no file larger than KB kilobytes in
#                          this run (RLIMIT_FSIZE, SIGXFSZ ignored): a write past
#                          it fails as on a full disk, with no special set-up;
#                          "0" is a disk with no byte free
#   #> LINE                the run's stdout is exactly these lines, in order
set -u
binary=$1 package=$2 scenario=$3 work=$4
skip_status=77
rm -rf "$work"
mkdir -p "$work/data" "$work/shots"

fail() { echo "FAIL $(basename "$scenario") run $run: $*" >&2; failed=1; }

# Splits the scenario into run-N.qs scripts and run-N.checks directive lists.
awk -v dir="$work" '
  BEGIN { n = 1 }
  /^#! run[ \t]*$/ { n++; next }
  /^#[!>]/ { print > (dir "/run-" n ".checks"); next }
  { print > (dir "/run-" n ".qs") }
  END { print n > (dir "/runs") }
' "$scenario"
runs=$(cat "$work/runs")

for ((run = 1; run <= runs; run++)); do
  [[ -f $work/run-$run.checks ]] || continue
  while read -r tag key arg; do
    if [[ $tag == "#!" && $key == requires && ! -e $package/$arg ]]; then
      echo "SKIP: the package has no $arg" >&2
      exit $skip_status
    fi
    if [[ $tag == "#!" && $key == requires-text ]] && ! grep -qF "<key>$arg</key>" "$package/strings.plist"; then
      echo "SKIP: the package's texts have no $arg (a package built before them)" >&2
      exit $skip_status
    fi
  done < "$work/run-$run.checks"
done

# A package with a few files of its own: a tree of hard links, so the large
# content is not copied.
while read -r tag key name file; do
  [[ $tag == "#!" && ( $key == package || $key == without ) ]] || continue
  if [[ $package != "$work/package" ]]; then
    cp -al "$package" "$work/package" 2>/dev/null || { rm -rf "$work/package"; cp -a "$package" "$work/package"; } ||
      { echo "FAIL: cannot copy $package" >&2; exit 1; }
    package=$work/package
  fi
  rm -f "$package/$name"
  [[ $key == without ]] && continue
  mkdir -p "$(dirname "$package/$name")"
  cp "$(dirname "$scenario")/$file" "$package/$name" || { echo "FAIL: no $file" >&2; exit 1; }
done < <(cat "$work"/run-*.checks 2>/dev/null)

server_url="" closed_url=""
if grep -qx '#! server' "$work"/run-*.checks 2>/dev/null; then
  python3 "$(dirname "$scenario")/feedback-server.py" "$work/posted" "$work/ports" &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null' EXIT
  for ((i = 0; i < 100; i++)); do [[ -s $work/ports ]] && break; sleep 0.05; done
  read -r port closed_port < "$work/ports" || { echo "FAIL: the feedback server did not start" >&2; exit 1; }
  server_url=http://127.0.0.1:$port closed_url=http://127.0.0.1:$closed_port
fi

failed=0
for ((run = 1; run <= runs; run++)); do
  checks=$work/run-$run.checks
  script=$work/run-$run.qs
  touch "$checks" "$script"
  size=800x480 want_exit=0 extra=() hold="" fsize=unlimited
  expected=$work/run-$run.expected
  : > "$expected"
  exact=0
  while IFS= read -r line; do
    read -r tag key arg <<< "$line"
    case "$tag $key" in
      "#! size") size=$arg ;;
      "#! args") read -r -a extra <<< "$arg" ;;
      "#! exit") want_exit=$arg ;;
      "#! settings") arg=${arg//@SERVER@/$server_url}; printf '%s\n' "${arg//@CLOSED@/$closed_url}" > "$work/data/settings.json" ;;
      "#! create") read -r _ _ cname ctext <<< "$line"; printf '%s' "$ctext" > "$work/data/$cname" ;;
      "#! copy") read -r _ _ cname cfile <<< "$line"; cp -- "$package/$cfile" "$work/data/$cname" ;;
      "#! hold-read") hold=$arg ;;
      "#! file-size-limit") fsize=$arg ;;
      "#! sql") sqlite3 "$work/data/user_record.db3" < "$(dirname "$scenario")/$arg" || fail "sqlite3 $arg failed" ;;
    esac
    if [[ $tag == "#>" ]]; then exact=1; printf '%s\n' "${line#"#> "}" >> "$expected"; fi
  done < "$checks"

  out=$work/run-$run.out err=$work/run-$run.err
  # Printed sheets go to a documents folder of the scenario's own.
  mkdir -p "$work/config" "$work/documents"
  printf 'XDG_DOCUMENTS_DIR="%s"\n' "$work/documents" > "$work/config/user-dirs.dirs"
  holder=""
  if [[ -n $hold ]]; then
    rm -f "$work/held"
    rm -f "$work/shots/hold-read.png"
    python3 "$(dirname "$scenario")/hold-read.py" "$work/data" "$hold" "$work/held" "$work/shots/hold-read.png" &
    holder=$!
  fi
  # The limit is set in a subshell, so only the app runs under it. It holds
  # for every file the app writes, so its output goes through pipes to
  # readers outside it.
  rm -f "$work/out.pipe" "$work/err.pipe"
  mkfifo "$work/out.pipe" "$work/err.pipe"
  cat "$work/out.pipe" > "$out" &
  out_reader=$!
  cat "$work/err.pipe" > "$err" &
  err_reader=$!
  (
    trap '' XFSZ
    ulimit -f "$fsize" || exit 125
    XDG_CONFIG_HOME=$work/config exec timeout 120 "$binary" --headless --package "$package" --data "$work/data" \
      --size "$size" --script "$script" --shots "$work/shots" "${extra[@]}"
  ) > "$work/out.pipe" 2> "$work/err.pipe"
  status=$?
  wait "$out_reader" "$err_reader"
  rm -f "$work/out.pipe" "$work/err.pipe"
  if [[ -n $holder ]]; then wait "$holder" || fail "the reading process failed"; fi
  [[ $status == "$want_exit" ]] || fail "exit status $status, expected $want_exit; stderr:$(printf '\n'; tail -n 20 "$err")"
  if ((exact)) && ! diff -u "$expected" "$out" >&2; then fail "stdout differs (- expected, + printed)"; fi

  tool_out=""
  while IFS= read -r line; do
    read -r tag key arg <<< "$line"
    [[ $tag == "#!" ]] || continue
    case $key in
      file) [[ -e $work/data/$arg ]] || fail "no $arg in the data directory" ;;
      no-file) [[ ! -e $work/data/$arg ]] || fail "$arg left in the data directory" ;;
      held-before) [[ $(cat "$work/held" 2>/dev/null) == "$arg" ]] ||
        fail "the reader took its lock at $(cat "$work/held" 2>/dev/null || echo no) sheet rows, expected $arg" ;;
      same) cmp -s "$work/data/$arg" "$package/$arg" || fail "data $arg differs from the package's" ;;
      has) grep -Eq -- "$arg" "$out" || fail "no output line matches /$arg/; output:$(printf '\n'; cat "$out")" ;;
      db | db-in)
        folder=$work/data
        [[ $key == db-in ]] && folder=$work/data/${arg%% *} arg=${arg#* }
        query=${arg% =*} want=""
        [[ $arg == *" = "* ]] && want=${arg##* = }
        got=$(sqlite3 -batch -newline , "$folder/user_record.db3" "$query" 2>&1)
        [[ ${got%,} == "$want" ]] || fail "database: \"$query\" gave \"${got%,}\", expected \"$want\"" ;;
      lacks) ! grep -Eq -- "$arg" "$out" || fail "an output line matches /$arg/; output:$(printf '\n'; cat "$out")" ;;
      tool)
        words=${arg//@DATA@/$work/data}
        read -r -a words <<< "${words//@PACKAGE@/$package}"
        tool_out=$work/run-$run.tool
        "$(dirname "$binary")/${words[0]}" "${words[@]:1}" > "$tool_out" 2> "$tool_out.err" ||
          fail "$arg exited with $?:$(printf '\n'; cat "$tool_out.err")" ;;
      tool-has) grep -Eq -- "$arg" "${tool_out:-/dev/null}" ||
        fail "no line of the tool's output matches /$arg/; output:$(printf '\n'; cat "${tool_out:-/dev/null}")" ;;
      tool-lacks) ! grep -Eq -- "$arg" "${tool_out:-/dev/null}" ||
        fail "a line of the tool's output matches /$arg/; output:$(printf '\n'; cat "${tool_out:-/dev/null}")" ;;
      posted) grep -Fxq -- "$arg" "$work/posted" 2>/dev/null ||
        fail "the server received no body \"$arg\"; it received:$(printf '\n'; cat "$work/posted" 2>/dev/null)" ;;
      nothing-posted) [[ ! -s $work/posted ]] ||
        fail "the server received a POST; it received:$(printf '\n'; cat "$work/posted")" ;;
      sheets)
        # shellcheck disable=SC2086 # the arguments are words
        report=$("${QUILLORA_SHEET_CHECK:?the sheets check needs QUILLORA_SHEET_CHECK}" "$work/data" $arg 2>&1) ||
          fail "$report" ;;
    esac
  done < "$checks"
done
exit $failed

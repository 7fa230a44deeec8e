#!/usr/bin/env bash
# Starts the real binary in a window on a virtual X display, lets it run for a
# few seconds, takes a screenshot of the screen and checks that the window
# drew the menu (many colours, not a blank screen) and was still alive.
#
#   run-window-test.sh BINARY PACKAGE_DIR WORK_DIR
set -u
binary=$1 package=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data"

. "$(dirname "$0")/../support/window-tools.sh"
need_tools xvfb-run import convert

# Runs inside the virtual display: the app in the background, a screenshot
# after it had time to load, then the app is stopped by its own pid.
inner=$(cat <<'INNER'
"$1" --package "$2" --data "$3/data" --size 1000x600 > "$3/app.out" 2> "$3/app.err" &
app=$!
sleep 5
if ! kill -0 "$app" 2> /dev/null; then wait "$app"; echo "the app ended early with status $?" >&2; exit 1; fi
import -window root "$3/window.png"
shot=$?
kill "$app"
wait "$app" 2> /dev/null
exit $shot
INNER
)
SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" bash -c "$inner" window "$binary" "$package" "$work"
status=$?
if [[ $status != 0 ]]; then
  echo "FAIL: window run status $status; app stderr:" >&2
  tail -n 20 "$work/app.err" >&2
  exit 1
fi
colours=$(convert "$work/window.png" -format %k info:)
if ((colours < 64)); then
  echo "FAIL: the screenshot $work/window.png holds only $colours colours" >&2
  exit 1
fi
echo "window screenshot: $work/window.png ($colours colours)"

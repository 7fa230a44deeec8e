#!/usr/bin/env bash
# Full screen on a bare X display (no window manager, as in a kiosk or a
# school's plain X session), or under the window manager WM when one is
# named: `--fullscreen` covers the whole screen with the picture (bars only
# beside it, no desktop showing, the consent dialog's 同意 on screen), and F11
# leaves full screen back to the window's own size and enters it again.
#
#   full-screen.sh BINARY PACKAGE_DIR WORK_DIR [WM]
set -u
binary=$1 package=$2 work=$3 wm=${4:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/../support/window-tools.sh"
need_tools xvfb-run xwininfo xdotool import $wm
need_python_with_pil
rm -rf "$work"
mkdir -p "$work"

# Inside the virtual display: the app, then after each step the window's
# geometry and a screenshot of the whole screen (the root window, so whatever
# the window leaves uncovered shows as the display's black).
inner=$(cat <<'INNER'
binary=$1 package=$2 work=$3 wm=$4; shift 4
if [[ -n $wm ]]; then "$wm" > "$work/wm.log" 2>&1 & sleep 1; fi
"$binary" --package "$package" --data "$work/data" "$@" > "$work/app.stdout" 2> "$work/app.stderr" &
app=$!
look() { # STEP
  sleep 2
  LC_ALL=C.UTF-8 xwininfo -root -tree | grep '("quillora"' | head -1 > "$work/$1.window"
  import -window root "$work/$1.png"
}
press_f11() {
  id=$(awk '{print $1}' "$work/start.window")
  xdotool windowfocus --sync "$id" key F11 2> /dev/null || xdotool key --window "$id" F11
}
# The loading screen counts up first; the menu and its dialog come after it.
sleep 6
if ! kill -0 "$app" 2> /dev/null; then wait "$app"; echo "the app ended early with status $?" >&2; exit 1; fi
look start
press_f11; look left
press_f11; look again
kill "$app"
wait "$app"
INNER
)
SDL_AUDIODRIVER=dummy timeout 90 xvfb-run -a -s "-screen 0 1920x1080x24" \
  bash -c "$inner" window "$binary" "$package" "$work" "$wm" --fullscreen --size 1000x600 \
  || { tail -n 20 "$work/app.stderr" >&2; fail "the window run failed"; }

geometry() { awk '{for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+[+-]/) { print $i; exit }}' "$work/$1.window"; }
[[ $(geometry start) == 1920x1080+0+0 ]] || fail "--fullscreen: the window is $(geometry start), not the screen's 1920x1080+0+0"
[[ $(geometry left) == 1000x600+* ]] || fail "F11 did not give the window its own size back: $(geometry left)"
[[ $(geometry again) == 1920x1080+0+0 ]] || fail "F11 again: the window is $(geometry again), not the whole screen"

# The picture fills the screen's height, centred between bars of its own
# colour; nothing of the display's black shows anywhere on the bars or along
# the picture's edges, and the agree button is on screen where the dialog has it.
check_screen() { # STEP
  "$python" - "$work/$1.png" <<'PY' || fail "$1: the screen is not covered by the picture"
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
width, height = image.size
pixels = image.load()
bar = (0x24, 0x3B, 0x55)
def near(p, q, tolerance=3): return all(abs(a - b) <= tolerance for a, b in zip(p, q))
picture_w = height * 5 // 3
left = (width - picture_w) // 2
for x in list(range(0, left - 1, 5)) + list(range(left + picture_w + 1, width, 5)):
    for y in range(0, height, 9):
        if not near(pixels[x, y], bar):
            sys.exit(f"({x},{y}) is {pixels[x, y]}, not the bars' colour")
edges = [(x, y) for x in range(left + 2, left + picture_w - 2, 7) for y in (0, 1, height - 2, height - 1)]
edges += [(x, y) for x in (left + 1, left + picture_w - 2) for y in range(0, height, 7)]
black = [p for p in edges if max(pixels[p]) < 8]
if black:
    sys.exit(f"the display's black shows at {black[:5]} ({len(black)} of {len(edges)} edge points)")
# 同意 sits at 63 % across and 11 % up the picture: its button is green.
cx, cy = left + round(0.63 * picture_w), round(height * (1 - 0.11))
box = [pixels[x, y] for x in range(cx - 30, cx + 31, 3) for y in range(cy - 6, cy + 7, 3)]
green = sum(1 for r, g, b in box if g > r + 40 and g > b + 40)
if green < len(box) // 3:  # the white lettering covers part of it
    sys.exit(f"no green agree button around ({cx},{cy}): {green} of {len(box)} points green")
print(f"{sys.argv[1]}: picture {picture_w}x{height} at {left},0 covers the screen, 同意 at ({cx},{cy})")
PY
}
check_screen start
check_screen again
echo "full screen covers the display $([[ -n $wm ]] && echo "under $wm" || echo "without a window manager"); screenshots in $work"

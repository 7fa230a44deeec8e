#!/usr/bin/env bash
# The real program in windows of other shapes than its 5:3 picture, on a
# virtual X display with no sound card: the picture keeps its shape, centred
# between bars; the window is titled with the menu entry's name for the
# user's language; no audio library writes to the terminal; and a start
# without --size opens the window at the size the last run left it.
#
#   window-shapes.sh BINARY PACKAGE_DIR WORK_DIR
set -u
binary=$1 package=$2 work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/../support/window-tools.sh"
need_tools xvfb-run xwininfo import
need_python_with_pil
rm -rf "$work"
mkdir -p "$work"

# Runs inside the virtual display: the app, its window's title and geometry,
# a screenshot of the window, then the app is stopped by its own pid (it
# keeps its window's place on the way out).
inner=$(cat <<'INNER'
binary=$1 package=$2 data=$3 out=$4; shift 4
"$binary" --package "$package" --data "$data" "$@" > "$out.stdout" 2> "$out.stderr" &
app=$!
sleep 4
if ! kill -0 "$app" 2> /dev/null; then wait "$app"; echo "the app ended early with status $?" >&2; exit 1; fi
LC_ALL=C.UTF-8 xwininfo -root -tree | grep '("quillora"' | head -1 > "$out.window"
id=$(awk '{print $1}' "$out.window")
import -window "$id" "$out.png"
kill "$app"
wait "$app"
INNER
)
run() { # NAME ARGS...: one start, unset audio driver, Chinese locale
  local name=$1; shift
  env -u SDL_AUDIODRIVER LANG=zh_CN.UTF-8 LC_ALL= LC_MESSAGES= timeout 60 \
    xvfb-run -a -s "-screen 0 1600x1200x24" bash -c "$inner" window "$binary" "$package" "$work/data" "$work/$name" "$@" \
    || { tail -n 20 "$work/$name.stderr" >&2; fail "$name: the window run failed"; }
  grep -q "ALSA lib\|pcm\.c\|confmisc" "$work/$name.stderr" && fail "$name: audio library lines on the terminal: $(head -2 "$work/$name.stderr")"
  grep -q '"快乐学写汉字"' "$work/$name.window" || fail "$name: window title is not the menu's name: $(cat "$work/$name.window")"
}

# The picture's box inside the screenshot: everything that is not bar colour.
check_picture() { # NAME WIDTH HEIGHT
  "$python" - "$work/$1.png" "$2" "$3" <<'PY' || fail "$1: the picture does not keep its 5:3 shape between bars"
import sys
from PIL import Image
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
image = Image.open(path).convert("RGB")
if image.size != (width, height):
    sys.exit(f"{path}: window is {image.size}, wanted {width}x{height}")
bar = (0x24, 0x3B, 0x55)
def is_bar(p): return all(abs(a - b) <= 2 for a, b in zip(p, bar))
pixels = image.load()
# Bars run along the long sides; the picture fills the rest from edge to edge.
if width * 3 > height * 5:
    cols = [x for x in range(width) if not all(is_bar(pixels[x, y]) for y in range(0, height, 7))]
    box = (cols[0], 0, cols[-1] + 1, height)
    if not is_bar(pixels[0, height // 2]) or not is_bar(pixels[width - 1, height // 2]):
        sys.exit("no bars left and right")
else:
    rows = [y for y in range(height) if not all(is_bar(pixels[x, y]) for x in range(0, width, 7))]
    box = (0, rows[0], width, rows[-1] + 1)
    if not is_bar(pixels[width // 2, 0]) or not is_bar(pixels[width // 2, height - 1]):
        sys.exit("no bars above and below")
w, h = box[2] - box[0], box[3] - box[1]
centred = abs(box[0] - (width - box[2])) <= 2 and abs(box[1] - (height - box[3])) <= 2
print(f"{path}: picture {w}x{h} at {box[0]},{box[1]}")
if abs(w * 3 - h * 5) > 8 or not centred:
    sys.exit(f"picture {w}x{h} at {box[:2]} is not a centred 5:3 box")
PY
}

run wide --size 1400x600
check_picture wide 1400 600
run tall --size 600x900
check_picture tall 600 900
# No --size: the window opens as the last run (600x900) left it.
run again
grep -q " 600x900+" "$work/again.window" || fail "the window did not reopen at its last size: $(cat "$work/again.window")"
echo "wide and tall windows letterboxed; screenshots in $work"

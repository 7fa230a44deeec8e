#!/usr/bin/env bash
# Every tool that writes a file its user names refuses a name that is not a
# regular file: a named pipe and a link to a character device (/dev/null,
# through a link in the test's folder, so that a fault replaces the link and
# never the device). Each run must fail, say "not a regular file", and leave
# the name what it was with nothing new beside it.
#
#   non-regular-outputs.sh BIN_DIR PACKAGE_DIR WORK_DIR
set -u
bin=$1 package=$2 work=$3
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0
rm -rf "$work"
mkdir -p "$work/in" "$work/out"

# Small inputs each tool accepts.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>\n' \
  > "$work/in/art.svg"
printf '{"ok": "好"}\n' > "$work/in/strings.json"
mkdir -p "$work/in/strokes"
printf '{"strokes": ["M 100 400 L 900 400 L 900 460 L 100 460 Z"], "medians": [[[100, 430], [900, 430]]]}\n' \
  > "$work/in/strokes/一.json"
"$bin/quillora-strokedata" --data "$work/in/strokes" --out "$work/in/medians.bin" > /dev/null \
  || { echo "FAIL: cannot make the medians input" >&2; exit 1; }
gif=$package/bihua/4E00.gif
font=$package/fonts/kt.ttf

# check LABEL SUFFIX COMMAND... : the command is run with OUT replaced by each target.
check() {
  local label=$1 suffix=$2
  shift 2
  for kind in pipe device; do
    local target=$work/out/$kind$suffix
    rm -rf "$work/out" && mkdir -p "$work/out"
    if [[ $kind == pipe ]]; then mkfifo "$target"; else ln -s /dev/null "$target"; fi
    local args=() word
    for word in "$@"; do args+=("${word//OUT/$target}"); done
    if timeout 60 "${args[@]}" > "$work/run.out" 2> "$work/run.err"; then
      fail "$label wrote over a $kind"
    elif ! grep -q "not a regular file" "$work/run.err"; then
      fail "$label on a $kind said: $(head -c 300 "$work/run.err")"
    fi
    if [[ $kind == pipe && ! -p $target ]] || [[ $kind == device && $(readlink "$target") != /dev/null ]]; then
      fail "$label changed the $kind"
    fi
    [[ $(ls -A "$work/out" | wc -l) == 1 ]] || fail "$label left $(ls -A "$work/out" | tr '\n' ' ')beside the $kind"
  done
}

check quillora-art .png "$bin/quillora-art" "$work/in/art.svg" OUT
check "quillora-art (svg)" .svg "$bin/quillora-art" "$work/in/art.svg" OUT
check quillora-strings .plist "$bin/quillora-strings" "$work/in/strings.json" OUT
check quillora-fontextract .ttf "$bin/quillora-fontextract" "$font" 0 OUT
check "quillora-strokedata (medians)" .bin "$bin/quillora-strokedata" --data "$work/in/strokes" --out OUT
check "quillora-strokes index" .idx "$bin/quillora-strokes" index OUT --medians "$work/in/medians.bin"
# These refuse the name before they read their (here missing) inputs.
check quillora-curriculum .plist "$bin/quillora-curriculum" --rules x --strokes x --out OUT
check quillora-dictbuild .db3 "$bin/quillora-dictbuild" --unihan x --lexicon x --cnchar x --wubi x --strokes x \
  --out OUT
check quillora-preferred .txt "$bin/quillora-preferred" --catalogue "$package/books.plist" \
  --unihan /nonexistent --out OUT

# quillora-gif writes its frames into a folder: a frame's name that is not a file is left alone.
for kind in pipe device; do
  rm -rf "$work/frames" && mkdir -p "$work/frames"
  if [[ $kind == pipe ]]; then mkfifo "$work/frames/step_0.png"; else ln -s /dev/null "$work/frames/step_0.png"; fi
  if timeout 60 "$bin/quillora-gif" render "$gif" --out "$work/frames" --png > /dev/null 2> "$work/run.err"; then
    fail "quillora-gif wrote a frame over a $kind"
  elif ! grep -q "not a regular file" "$work/run.err"; then
    fail "quillora-gif on a $kind said: $(head -c 300 "$work/run.err")"
  fi
  [[ -p $work/frames/step_0.png || $(readlink "$work/frames/step_0.png") == /dev/null ]] \
    || fail "quillora-gif changed the $kind"
done

[[ $failed == 0 ]] && echo "every writing tool refused a named pipe and a device link"
exit $failed

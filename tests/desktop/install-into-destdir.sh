#!/usr/bin/env bash
# Installs the build into a throw-away DESTDIR under an unusual prefix and
# checks what a desktop and a packager rely on: the files are where the
# standards put them, the menu entry, the metainfo and the manual page pass
# their validators, --help and --version agree with the manual, the installed
# program runs the headless tour without being told where its content is, and
# the installed tools find that content as the program does, and the
# uninstall step leaves no file behind.
#
#   install-into-destdir.sh BUILD_DIR WORK_DIR
set -u
build=$1 work=$2
prefix=/opt/quillora-test
root=$work/root
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in desktop-file-validate appstreamcli man; do
  if ! command -v "$tool" > /dev/null; then echo "SKIP: $tool is not installed" >&2; exit 77; fi
done
rm -rf "$work"
mkdir -p "$work"

# cmake --install writes its manifest into the build folder; a real install's
# manifest there must survive this test.
manifest=$build/install_manifest.txt
[[ -f $manifest ]] && cp "$manifest" "$work/kept-manifest.txt"
restore_manifest() {
  if [[ -f $work/kept-manifest.txt ]]; then cp "$work/kept-manifest.txt" "$manifest"; else rm -f "$manifest"; fi
}
trap restore_manifest EXIT

DESTDIR=$root cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 \
  || { tail -n 20 "$work/install.log" >&2; fail "cmake --install failed"; }
cp "$manifest" "$work/manifest.txt"

top=$root$prefix
for file in bin/quillora bin/quillora-db bin/quillora-gif bin/quillora-print bin/quillora-review share/quillora/strings.plist \
    share/applications/org.quillora.Quillora.desktop share/metainfo/org.quillora.Quillora.metainfo.xml \
    share/man/man1/quillora.1.gz share/icons/hicolor/scalable/apps/quillora.svg \
    share/icons/hicolor/48x48/apps/quillora.png share/icons/hicolor/128x128/apps/quillora.png \
    share/icons/hicolor/256x256/apps/quillora.png share/doc/quillora/copyright share/doc/quillora/changelog.gz; do
  [[ -s $top/$file ]] || fail "$prefix/$file was not installed"
done
# Each icon is what its folder says: an SVG document, or a PNG of that size.
head -c 200 "$top/share/icons/hicolor/scalable/apps/quillora.svg" | grep -q "<svg" \
  || fail "the scalable icon is not an SVG document"
for size in 48 128 256; do
  png=$top/share/icons/hicolor/${size}x${size}/apps/quillora.png
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  [[ $((16#${header:32:8})) == "$size" && $((16#${header:40:8})) == "$size" ]] \
    || fail "$png is $((16#${header:32:8}))x$((16#${header:40:8})), not ${size}x${size}"
done
if grep -v "^$prefix/" "$work/manifest.txt" | grep -q .; then
  fail "files installed outside PREFIX: $(grep -v "^$prefix/" "$work/manifest.txt" | head -3)"
fi

desktop-file-validate "$top/share/applications/org.quillora.Quillora.desktop" > "$work/desktop.log" 2>&1 \
  || { cat "$work/desktop.log" >&2; fail "desktop-file-validate"; }
appstreamcli validate --no-net "$top/share/metainfo/org.quillora.Quillora.metainfo.xml" > "$work/metainfo.log" 2>&1 \
  || { cat "$work/metainfo.log" >&2; fail "appstreamcli validate"; }

page=$top/share/man/man1/quillora.1.gz
MANWIDTH=80 man --warnings -l "$page" > "$work/man.txt" 2> "$work/man.err" || fail "man -l could not format the page"
[[ -s $work/man.err ]] && { cat "$work/man.err" >&2; fail "the manual page has formatting warnings"; }
grep -q "EXIT STATUS" "$work/man.txt" || fail "the manual page has no exit statuses"

# Every option --help names is in the manual and the other way round.
"$top/bin/quillora" --help > "$work/help.txt" || fail "--help failed"
grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u > "$work/help-options.txt"
gzip -dc "$page" | sed 's/\\-/-/g' | grep -o -- '--[a-z][a-z-]*' | sort -u > "$work/man-options.txt"
diff "$work/help-options.txt" "$work/man-options.txt" > "$work/options.diff" \
  || { cat "$work/options.diff" >&2; fail "--help and the manual name different options (< help, > manual)"; }
version=$("$top/bin/quillora" --version) || fail "--version failed"
gzip -dc "$page" | grep -q "^\.TH QUILLORA 1 .*\"$version\"" || fail "--version says '$version', the manual's header does not"

# The installed program, with no --package, from a working folder far from the build.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && timeout 240 "$top/bin/quillora" --headless --data "$work/data" --shots "$work/tour" \
  > "$work/tour.out" 2> "$work/tour.err") || { tail -n 20 "$work/tour.err" >&2; fail "the installed program's tour failed"; }
ls "$work/tour"/*.png > /dev/null 2>&1 || fail "the tour wrote no screenshots"

# The installed printer, with no --package either, prints a lesson.
(cd "$work/elsewhere" && HOME=$work/elsewhere XDG_CONFIG_HOME=$work/elsewhere/config timeout 60 \
  "$top/bin/quillora-print" lesson --book 1 --table szb --lesson 1 --data "$work/data" --out "$work/lesson.pdf" \
  > "$work/print.out" 2> "$work/print.err") || { cat "$work/print.err" >&2; fail "the installed quillora-print failed"; }
[[ $(cat "$work/print.out") == "$work/lesson.pdf" ]] || fail "quillora-print said '$(cat "$work/print.out")'"
head -c 5 "$work/lesson.pdf" | grep -q "%PDF-" || fail "the installed quillora-print wrote no PDF"

DESTDIR=$root cmake -DMANIFEST="$work/manifest.txt" -P "$(dirname "$0")/../../desktop/Uninstall.cmake" > "$work/uninstall.log" 2>&1 \
  || { cat "$work/uninstall.log" >&2; fail "uninstall failed"; }
left=$(find "$root" -type f -o -type l | head -5)
[[ -z $left ]] || fail "uninstall left files behind: $left"
[[ -e $top/share/quillora ]] && fail "uninstall left the share/quillora folder"
echo "installed, validated, ran and removed under DESTDIR $root, prefix $prefix"

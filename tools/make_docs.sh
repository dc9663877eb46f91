#!/usr/bin/env bash
# Makes the pictures of docs/ from the program folder: the CharSet sheets of the example
# characters (and an enlarged copy for the README), the hero's animations for the README and the
# manual (data/manual-pictures/) and a screenshot of the composer window under a virtual display.
# Not part of the tests; run it by hand after changing the starter library or the animations.
#   tools/make_docs.sh [BUILD_FOLDER [charset]]   (default: build; "charset" skips the screenshot)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
what=${2:-all}
tools/setup.sh
# A build folder that exists keeps its configuration.
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target velmor velmor_editor velmor_data velmor_starter_art
program="$build/program"
art="$build/tools/starter_art/velmor_starter_art"
mkdir -p docs

shot=$(mktemp -d)
trap 'rm -rf "$shot"' EXIT

# [SECTION] CharSet sheet of the examples
# The eight examples fill one sheet; the same eight switched to the chibi set fill a second one,
# shown below the first.
mkdir "$shot/chibi"
"$art" --examples "$program" chibi "$shot/chibi"
examples="hero mage guard knight farmer skeleton merchant ranger"
"$program/velmor" charset "$shot/normal.png" --background 8FB07A \
  $(for e in $examples; do echo "$program/examples/$e.char"; done)
"$program/velmor" charset "$shot/chibi.png" --background 8FB07A \
  $(for e in $examples; do echo "$shot/chibi/$e.char"; done)
convert "$shot/normal.png" "$shot/chibi.png" -append docs/charset-examples.png
"$art" --zoom docs/charset-examples.png docs/charset-examples-x3.png 3
echo "made docs/charset-examples.png and docs/charset-examples-x3.png"

# [SECTION] A random crowd
# Sixteen characters of velmor random in each style, one seed, as a town's passers-by.
for style in normal chibi; do
  (cd "$program" && ./velmor random "$shot/$style.png" --set "$style" --count 16 --seed 44 \
    --background D8D0C0 >/dev/null)
  convert "$shot/$style.png" "$shot/$style-2.png" +append "$shot/crowd-$style.png"
done
convert "$shot/crowd-normal.png" "$shot/crowd-chibi.png" -append "$shot/crowd.png"
"$art" --zoom "$shot/crowd.png" docs/random-crowd-x2.png 2
echo "made docs/random-crowd-x2.png"

# [SECTION] The example hero's animations
# Every animation of the hero as velmor exports it for the engines (one GIF each, the four
# directions side by side at twice the size), played one after the other on one canvas.
mkdir "$shot/gif"
"$program/velmor" export --engine gif --scale 2 --out "$shot/gif" "$program/examples/hero.char" \
  >/dev/null
convert -dispose background \
  $(for a in "" _idle _run _jump _hurt _collapse _spin; do echo "$shot/gif/hero$a.gif"; done) \
  -coalesce -background '#8FB07A' -gravity center -extent 256x64 -layers optimize -loop 0 \
  docs/hero-animations.gif
echo "made docs/hero-animations.gif"

# [SECTION] Pictures of the manual's animations
# Each animation of the example hero as velmor renders it (the directions back, right, front and
# left from the top, one column per frame) at twice the size, for the manual's section on them.
mkdir -p data/manual-pictures
for a in walk idle run jump hurt collapse spin; do
  "$program/velmor" render "$program/examples/hero.char" "$shot/$a.png" --animation "$a" \
    --background 8FB07A >/dev/null
  "$art" --zoom "$shot/$a.png" "data/manual-pictures/$a.png" 2
done
echo "made data/manual-pictures/*.png"
[ "$what" = charset ] && exit 0

# [SECTION] Screenshot of the composer
# The editor runs from a copy of the program folder, so the screenshot leaves no preferences
# behind. Seeded preferences mean no first-run help and no tips window; the example is loaded the
# way a user does it ("Load CHAR", Ctrl+O, typing the file's path), then the Hair tab shows its
# thumbnails with the pointer resting on one, so the name field shows it.
mkdir "$shot/program"
cp -r "$program/." "$shot/program/"
printf '[global]\r\nsprache = english\r\nsetfile = normal\r\nopendidyouknow = 0\r\n' \
  >"$shot/program/Velmor.EX.ini"
xvfb-run -a -s "-screen 0 1024x720x24" bash -c '
  set -euo pipefail
  cd "$1"
  # A sanitizer build may stand in for a release build; its leak report is of no interest here.
  ASAN_OPTIONS=detect_leaks=0 ./Velmor.EX.exe noupdate &
  editor=$!
  trap "kill $editor 2>/dev/null || true" EXIT
  # The progress window carries the same title while the library is read; the composer is the
  # one that stays.
  composer=""
  for _ in $(seq 120); do
    sleep 0.5
    composer=$(xdotool search --onlyvisible --name "^Velmor\.EX$" 2>/dev/null | tail -1) || true
    [ -n "$composer" ] && break
  done
  [ -n "$composer" ] || { echo "make_docs: the composer window did not appear" >&2; exit 1; }
  sleep 3
  # Without a window manager the window sits at the top left; the clicks below are in its
  # coordinates (the Hair tab, then the second hair thumbnail).
  xdotool mousemove 300 300 key ctrl+o
  sleep 2
  xdotool type --delay 20 "$1/examples/hero.char"
  xdotool key Return
  sleep 2
  xdotool mousemove 135 32 click 1
  sleep 1
  xdotool mousemove 153 86
  # Before the tooltip of the thumbnail shows: the virtual display draws it as a black box.
  sleep 0.4
  import -window "$composer" "$2"
' _ "$shot/program" "$PWD/docs/composer.png"
echo "made docs/composer.png"

#!/usr/bin/env bash
# Makes the pictures of docs/ from the program folder: the CharSet sheet of the three example
# characters (and an enlarged copy for the README) and a screenshot of the composer window under
# a virtual display. Not part of the tests; run it by hand after changing the starter library.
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
# The three examples on the top row, the same three switched to the chibi set below.
mkdir "$shot/chibi"
"$art" --examples "$program" chibi "$shot/chibi"
"$program/velmor" charset docs/charset-examples.png --background 8FB07A \
  "$program/examples/hero.char" "$program/examples/mage.char" "$program/examples/guard.char" \
  "$shot/chibi/blank.char" "$shot/chibi/hero.char" "$shot/chibi/mage.char" "$shot/chibi/guard.char"
"$art" --zoom docs/charset-examples.png docs/charset-examples-x3.png 3
echo "made docs/charset-examples.png and docs/charset-examples-x3.png"
[ "$what" = charset ] && exit 0

# [SECTION] Screenshot of the composer
# The editor runs from a copy of the program folder, so the screenshot leaves no preferences
# behind; a fresh start shows the tips window first, which the preferences switch off.
if ! command -v import >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends imagemagick >/dev/null
fi
mkdir "$shot/program"
cp -r "$program/." "$shot/program/"
printf '[global]\r\nopendidyouknow = 0\r\n' >"$shot/program/Velmor.EX.ini"
xvfb-run -a -s "-screen 0 1024x720x24" bash -c '
  cd "$1"
  ./Velmor.EX.exe noupdate &
  editor=$!
  sleep 4
  import -window root "$2"
  # Without a window manager the window sits at the top left on black; keep only the window.
  convert "$2" -trim +repage "$2"
  kill "$editor"
  wait "$editor" || true
' _ "$shot/program" "$PWD/docs/composer.png"
echo "made docs/composer.png"

#!/usr/bin/env bash
# Tries the Windows programs under Wine on a private virtual X display, as a user would: the
# editor starts with the library's thumbnails and the example hero, a thumbnail click changes
# the direction pictures (read back from the screen), "Save CHAR" (Ctrl+S, a name typed into
# Windows' save dialog) writes a character that the Linux velmor reads back, and a close message
# ends the editor. The updater, started alone, builds a package of its folder and ends on "Exit".
# Usage: check_gui.sh WINDOWS_PROGRAM_DIR LINUX_PROGRAM_DIR WORK_DIR
set -uo pipefail
windows_dir="$(cd "$1" && pwd)" linux_dir="$(cd "$2" && pwd)" work="$3"
wine_run="$(cd "$(dirname "$0")" && pwd)/wine_run.sh"
rm -rf "$work" && mkdir -p "$work"
passed=0 failed=0
Check() {  # NAME CONDITION-RESULT(0 = passed) [DETAIL]
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); echo "  passed: $1"
  else failed=$((failed + 1)); echo "  FAILED: $1 ${3:-}"; fi
}

# [SECTION] A private display
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
# Wine's processes of the prefix keep the display they started on: they end before and after.
export WINEPREFIX="${WINEPREFIX:-${VELMOR_WINDOWS_CACHE:-$HOME/.cache/velmor-windows}/wine}"
wineserver -k 2>/dev/null
trap 'wineserver -k 2>/dev/null; kill "$xvfb_pid" 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

# The id of the visible window whose title matches the pattern, waited for up to 90 s.
WaitWindow() {
  local id
  for _ in $(seq 450); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
# X and Y of a window's client area.
Origin() { xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y)=' | cut -d= -f2 | tr '\n' ' '; }
Grab() { import -window root "$1"; }
# The number of distinct colours of a part of a screenshot: W H X Y.
Colours() { convert "$1" -crop "$2x$3+$4+$5" +repage -unique-colors -format '%w' info:; }
# Clicks at a point; the first click of a run also gives the window the keyboard.
ClickAt() { xdotool mousemove "$1" "$2" click 1; }
WaitEnd() {  # the program's name: waits up to 60 s until no process of it runs
  for _ in $(seq 300); do
    pgrep -f "$work/.*$1" >/dev/null || return 0
    sleep 0.2
  done
  return 1
}

# [SECTION] The editor
ed="$work/editor"
cp -r "$windows_dir" "$ed"
(cd "$ed" && "$wine_run" Velmor.EX.exe >"$work/editor.log" 2>&1 &)
main=$(WaitWindow '^Velmor\.EX - hero')
Check "the editor starts with the example hero" $? "(no window \"Velmor.EX - hero\")"
if [ -n "$main" ]; then
  # The first start shows a tip in front; its "Close" closes it.
  tips=$(WaitWindow 'Did you know')
  if [ -n "$tips" ]; then
    read -r tx ty <<<"$(Origin "$tips")"
    ClickAt $((tx + 349)) $((ty + 239))
    sleep 1
  fi
  read -r mx my <<<"$(Origin "$main")"
  sleep 2
  Grab "$work/start.png"
  # The direction pictures: four frames of 48 x 64 along the top of the right-hand column.
  dir=(250 64 $((mx + 545)) $((my + 21)))
  colours=$(Colours "$work/start.png" "${dir[@]}")
  [ "$colours" -ge 12 ]
  Check "the direction pictures show the hero ($colours colours)" $?
  thumbs_ok=0
  for i in 1 2 3 4; do  # the Body tab's thumbnails after the empty one, 57 pixels apart
    c=$(Colours "$work/start.png" 46 60 $((mx + 8 + 60 * i)) $((my + 54)))
    [ "$c" -ge 5 ] || thumbs_ok=1
  done
  Check "the library's thumbnails show" $thumbs_ok
  # The Hair tab, then its third thumbnail.
  ClickAt $((mx + 124)) $((my + 33)); sleep 1.5
  Grab "$work/hair-tab.png"
  ClickAt $((mx + 155)) $((my + 86)); sleep 2
  Grab "$work/hair-picked.png"
  for shot in hair-tab hair-picked; do
    convert "$work/$shot.png" -crop "${dir[0]}x${dir[1]}+${dir[2]}+${dir[3]}" +repage \
      "$work/$shot-directions.png"
  done
  changed=$(compare -metric AE "$work/hair-tab-directions.png" "$work/hair-picked-directions.png" \
              null: 2>&1)
  [ "${changed%%.*}" -ge 200 ] 2>/dev/null
  Check "a thumbnail click changes the direction pictures ($changed pixels)" $?
  # "Save CHAR": Ctrl+S, then a name typed into the save dialog's name field.
  ClickAt $((mx + 300)) $((my + 400))
  xdotool key ctrl+s
  for _ in $(seq 50); do
    Grab "$work/save.png"
    # The dialog stands where the library was: its "File name" field turns the grid white.
    [ "$(convert "$work/save.png" -crop 200x14+$((mx + 262))+$((my + 402)) +repage -unique-colors -format '%w' info:)" -le 2 ] && break
    sleep 0.3
  done
  sleep 1
  ClickAt $((mx + 380)) $((my + 409)); sleep 0.5
  xdotool type --delay 40 'mine.char'
  xdotool key Return
  for _ in $(seq 50); do [ -s "$ed/mine.char" ] && break; sleep 0.2; done
  info=$("$linux_dir/velmor" char info "$ed/mine.char" 2>&1)
  hero=$("$linux_dir/velmor" char info "$ed/examples/hero.char" 2>&1)
  saved_hair=$(echo "$info" | grep -m1 'Hair:')
  [ -n "$saved_hair" ] && [ "$saved_hair" != "$(echo "$hero" | grep -m1 'Hair:')" ]
  Check "\"Save CHAR\" writes the character with the hair picked ($saved_hair)" $?
  Grab "$work/saved.png"
  # A close message (what Windows sends at log-off, or taskkill without /F) ends the editor.
  (cd "$ed" && "$wine_run" taskkill /IM Velmor.EX.exe >/dev/null 2>&1)
  WaitEnd Velmor.EX.exe
  Check "a close message ends the editor" $?
fi

# [SECTION] The updater, alone in a folder with what it runs on
up="$work/updater"
mkdir -p "$up/platforms"
cp "$windows_dir"/*.dll "$windows_dir/Velmor.Updater.exe" "$up/"
cp "$windows_dir"/platforms/*.dll "$up/platforms/"
echo "a maintainer's new file" >"$up/readme.txt"
(cd "$up" && "$wine_run" Velmor.Updater.exe >"$work/updater.log" 2>&1 &)
updater=$(WaitWindow '^Updater$')
Check "the updater starts" $?
if [ -n "$updater" ]; then
  read -r ux uy <<<"$(Origin "$updater")"
  enabled=1
  for _ in $(seq 300); do  # "Exit" draws its label dark once enabled
    Grab "$work/updater.png"
    dark=$(convert "$work/updater.png" -crop 372x17+$((ux + 14))+$((uy + 369)) +repage \
             -colorspace gray -threshold 20% -negate -format '%[fx:mean*w*h]' info:)
    [ "${dark%%.*}" -gt 0 ] && { enabled=0; break; }
    sleep 0.2
  done
  Check "the updater builds the package and offers \"Exit\"" $enabled
  ClickAt $((ux + 200)) $((uy + 377))
  WaitEnd Velmor.Updater.exe
  ended=$?
  packages=$(find "$up" -maxdepth 1 -name '*.update' | wc -l)
  [ "$ended" -eq 0 ] && [ "$packages" -eq 1 ]
  Check "\"Exit\" ends the updater, one package built ($packages)" $?
fi
echo "windows programs under Wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

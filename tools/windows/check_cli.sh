#!/usr/bin/env bash
# Runs a table of velmor commands with the Linux program and with the Windows one under Wine,
# each in a folder of its own, and compares every file they write byte for byte and what they
# print (line ends aside). Inputs are given to the Windows program as Windows paths ("Z:\...").
# Usage: check_cli.sh LINUX_PROGRAM_DIR WINDOWS_PROGRAM_DIR WORK_DIR
set -uo pipefail
linux_dir="$(cd "$1" && pwd)" windows_dir="$(cd "$2" && pwd)" work="$3"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work/linux" "$work/windows" "$work/in"
# The inputs: the program folder's examples and sets, a picture and a file of bytes.
cp -r "$linux_dir/examples" "$linux_dir/normal" "$work/in/"
"$linux_dir/velmor" render "$work/in/examples/mage.char" "$work/in/mage.png" >/dev/null
head -c 20000 "$linux_dir/velmor" >"$work/in/bytes.bin"
cp "$work/in/examples/guard.char" "$work/in/Wächter.char"  # a name beyond ASCII
# The picture in the formats FreeImage reads with libraries of their own.
for format in jpg tif webp jp2 exr; do
  convert "$work/in/mage.png" -strip -define webp:lossless=true "$work/in/mage.$format" 2>/dev/null
done
win_in="$(winepath -w "$work/in" 2>/dev/null)"
win_velmor="$(winepath -w "$windows_dir/velmor.exe" 2>/dev/null)"
[ -n "$win_in" ] && [ -n "$win_velmor" ] || { echo "winepath gives no Windows paths" >&2; exit 1; }
hair="$(cd "$work/in/normal/hair" && ls | head -1)"

# A pack's source: resources in two category folders.
mkdir -p "$work/in/packsrc/hair" "$work/in/packsrc/body"
for f in $(cd "$work/in/normal/hair" && ls | head -2); do
  cp "$work/in/normal/hair/$f" "$work/in/packsrc/hair/"
done
body="$(cd "$work/in/normal/body" && ls | head -1)"
cp "$work/in/normal/body/$body" "$work/in/packsrc/body/"

# Each row: a name, then the command's arguments; "IN/" stands for the input folder. Commands
# joined by " ; " run one after the other in the row's folder.
rows=(
  "render|render IN/examples/hero.char hero.png"
  "render-background|render IN/examples/guard.char guard.png --background 20a040"
  "render-animation|render IN/examples/hero.char run.png --animation run"
  "render-utf8-names|render IN/Wächter.char Wächter-Öl.png"
  "charset|charset sheet.png IN/examples/hero.char IN/examples/mage.char IN/examples/guard.char"
  "random|random random.png --set IN/normal --count 6 --seed 42 --char-dir chars"
  "char-info|char info IN/examples/hero.char"
  "kfr-info|kfr info IN/normal/hair/$hair"
  "kfr-thumbnail|kfr thumbnail IN/normal/hair/$hair thumb.png"
  "kfr-from-image|kfr from-image IN/mage.png mage.kfr --auto-group"
  "container-create|container create box.bin IN/mage.png IN/bytes.bin"
  "jc-compress|jc compress --level 9 IN/bytes.bin bytes.jc"
  "crc32|crc32 IN/bytes.bin"
  "pack|pack create demo.pack IN/packsrc --name Demo-Pack --version 1.2 --author Ada --licence CC0-1.0 ; pack install demo.pack --set set ; pack list --set set ; pack install demo.pack --set set ; pack create other.pack IN/packsrc --name Other --version 2 ; pack install other.pack --set set ; pack install other.pack --set set --rename ; pack list --set set ; pack remove demo-pack --set set ; pack list --set set"
)
for format in jpg tif webp jp2 exr; do
  [ -s "$work/in/mage.$format" ] && rows+=("from-$format|kfr from-image IN/mage.$format mage.kfr")
done
for engine in charset rpgmaker godot aseprite tiled gamemaker gif defold; do
  rows+=("export-$engine|export --engine $engine --out out-$engine --name hero IN/examples/hero.char")
done
rows+=("export-animations|export --engine aseprite --out out-anim --animations walk,jump,spin IN/examples/mage.char")

passed=0 failed=0
for row in "${rows[@]}"; do
  name="${row%%|*}" args="${row#*|}"
  # An empty set for the pack commands, gone again where a row leaves nothing in it.
  mkdir -p "$work/linux/$name/set" "$work/windows/$name/set"
  while read -r -d ';' command; do
    # shellcheck disable=SC2086
    (cd "$work/linux/$name" &&
     "$linux_dir/velmor" ${command//IN\//$work/in/} </dev/null >>stdout.txt 2>>stderr.txt
     echo $? >>status.txt)
    # shellcheck disable=SC2086
    (cd "$work/windows/$name" &&
     "$here/wine_run.sh" "$win_velmor" ${command//IN\//$win_in\\} </dev/null >>stdout.txt 2>>stderr.txt
     echo $? >>status.txt)
  done <<<"$args;"
  rmdir "$work/linux/$name/set" "$work/windows/$name/set" 2>/dev/null
  for dir in linux windows; do
    for f in stdout.txt stderr.txt; do
      tr -d '\r' <"$work/$dir/$name/$f" >"$work/$dir/$name/$f.lf" && mv "$work/$dir/$name/$f.lf" "$work/$dir/$name/$f"
    done
  done
  # libtiff's own diagnostics (FreeImage asks it for tags it does not know) go to the console
  # only in its POSIX build.
  sed -i '/^TIFFFieldWithTag: /d' "$work/linux/$name/stderr.txt"
  # Paths printed differ by their system's form; the input folder is named alike.
  sed -i "s|$work/in/|IN/|g" "$work/linux/$name"/std*.txt
  sed -i "s|$(printf '%s' "$win_in" | sed 's|\\|\\\\|g')\\\\|IN/|g" "$work/windows/$name"/std*.txt
  if diff -r "$work/linux/$name" "$work/windows/$name" >"$work/$name.diff" 2>&1 &&
     [ "$(head -1 "$work/linux/$name/status.txt")" = 0 ]; then
    passed=$((passed + 1))
    echo "  same: $name ($(find "$work/linux/$name" -type f | wc -l) files)"
  else
    failed=$((failed + 1))
    echo "  DIFFERENT: $name (see $work/$name.diff)"
  fi
done
echo "velmor.exe against velmor: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

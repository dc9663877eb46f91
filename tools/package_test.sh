#!/usr/bin/env bash
# The Debian package checked as a user meets it: built with CPack from a build folder whose
# programs are built, unpacked into a temporary root, its desktop files validated, and the
# installed editor and velmor run from there by an ordinary user who cannot write the
# installation: the editor opens a character given on its command line under Xvfb and keeps its
# preferences in the per-user folder, velmor renders the character from there, and the updater
# refuses the read-only installation.
#
#   tools/package_test.sh BUILD_DIR     (as root; exits 77, "skipped", otherwise)
set -euo pipefail
build=$(cd "$1" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "package test: needs root to run the installation as another user; skipped"
  exit 77
fi
work=$(mktemp -d /tmp/velmor-package-XXXXXX)
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill -KILL "$editor_pid" 2>/dev/null || true
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
fail() {
  echo "package test: $*" >&2
  exit 1
}

# [SECTION] Build and unpack
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/cpack/velmor_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libfreeimage3 qt6-qpa-plugins libarchive13 libgif7 zlib1g; do
  [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done
root="$work/root"
dpkg-deb -x "$deb" "$root"
inst="$root/opt/velmor"
for f in Velmor.EX.exe Velmor.Updater.exe velmor leer.kfr language/english/main.lan \
  normal/head chibi/head examples/hero.char; do
  [ -e "$inst/$f" ] || fail "missing in the package: /opt/velmor/$f"
done
for launcher in velmor-ex velmor-updater velmor; do
  [ -x "$root/usr/bin/$launcher" ] || fail "/usr/bin/$launcher does not lead to a program"
done
for size in 16 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/velmor.png" ] || fail "no ${size}px icon"
done

# [SECTION] Desktop files, metadata and manual page
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entry invalid"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "metainfo invalid"; }
# The file kinds as the desktop's mime database reads them.
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/velmor.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log"; fail "mime"; }
for kind in char kfr; do
  grep -q "application/x-velmor-$kind:\*\.$kind" "$work/mime/globs2" ||
    fail "the mime database does not know *.$kind"
done
for page in velmor velmor-ex velmor-updater; do
  MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" >/dev/null 2>"$work/man.log" ||
    fail "the manual page $page does not render"
  [ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the manual page $page renders with warnings"; }
done
bash -n "$root/usr/share/bash-completion/completions/velmor" || fail "completion is no bash"

# [SECTION] The installation run by an ordinary user
# The user "nobody": the unpacked installation belongs to root and stays read-only to it.
home="$work/home"
mkdir -p "$home" "$work/stubs"
# Help pages go to a stand-in browser instead of a real one.
for browser in xdg-open x-www-browser sensible-browser www-browser; do
  printf '#!/bin/sh\necho "$@" >> %s/browser.log\n' "$home" >"$work/stubs/$browser"
  chmod 755 "$work/stubs/$browser"
done
printf 'leak:libfontconfig\nleak:libdbus\n' >"$work/lsan.supp"
chown nobody:nogroup "$home"
# The prefix that runs a command as that user in a clean environment; it execs, so a program
# started in the background with it keeps the pid that $! gives.
as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$home"
  PATH="$work/stubs:/usr/bin:/bin" BROWSER="$work/stubs/xdg-open"
  LSAN_OPTIONS="suppressions=$work/lsan.supp" ASAN_OPTIONS="${ASAN_OPTIONS:-}")
"${as_user[@]}" test -w "$inst" && fail "the test user can write the installation"
user_folder="$home/.local/share/velmor"

# A display of its own: Xvfb tells the number it took.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# The editor started as the desktop entry starts it, with a character to open.
cd "$work"
"${as_user[@]}" DISPLAY="$DISPLAY" "$root/usr/bin/velmor-ex" "$inst/examples/hero.char" \
  >"$work/editor.log" 2>&1 &
editor_pid=$!
# The composer's title names the character of the command line.
for _ in $(seq 600); do
  xdotool search --onlyvisible --name '^Velmor\.EX - hero$' >/dev/null 2>&1 && break
  kill -0 "$editor_pid" 2>/dev/null || { cat "$work/editor.log"; fail "the editor ended early"; }
  sleep 0.1
done
xdotool search --onlyvisible --name '^Velmor\.EX - hero$' >/dev/null ||
  { cat "$work/editor.log"; fail "no editor window titled with the command line's character"; }
# Ended as the session manager ends it: the close box's way, preferences written.
sleep 1
kill -TERM "$editor_pid"
status=0
wait "$editor_pid" || status=$?
editor_pid=""
[ "$status" -eq 0 ] || { cat "$work/editor.log"; fail "the editor ended with $status"; }
[ -f "$user_folder/Velmor.EX.ini" ] ||
  { ls -la "$user_folder"; fail "no preferences in the per-user folder"; }
# The character of the command line was loaded: its name is remembered for the file dialogs.
grep -qi "^standardfile *= .*hero" "$user_folder/Velmor.EX.ini" ||
  { cat "$user_folder/Velmor.EX.ini"; fail "the command line's character was not loaded"; }
[ ! -e "$inst/Velmor.EX.ini" ] || fail "preferences were written into the installation"
[ -f "$user_folder/examples/hero.char" ] || fail "the examples were not copied"
[ -d "$user_folder/normal/head" ] || fail "the sets were not copied"
owner=$(stat -c %U "$user_folder/Velmor.EX.ini")
[ "$owner" = nobody ] || fail "the preferences belong to $owner"

# velmor from the PATH renders the user's character.
"${as_user[@]}" "$root/usr/bin/velmor" render "$user_folder/examples/hero.char" "$home/hero.png" \
  >"$work/render.log" 2>&1 || { cat "$work/render.log"; fail "velmor render failed"; }
[ -s "$home/hero.png" ] || fail "velmor render wrote no picture"

# The updater leaves a folder it cannot write alone and says so.
status=0
"${as_user[@]}" "$root/usr/bin/velmor" update build "$inst" >"$work/update.log" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q "Can't write the folder" "$work/update.log" ||
  { cat "$work/update.log"; fail "the updater did not refuse the installation ($status)"; }
echo "package test: $(basename "$deb") installs and runs read-only as an ordinary user"

#!/usr/bin/env bash
# Installs Velmor.EX silently with its installer under Wine, checks the program folder, the Start
# menu entries, the file types and the uninstall entry, runs the installed velmor, then
# uninstalls silently and checks that nothing of it is left: no file, no registry key.
# Usage: check_installer.sh SETUP.exe WORK_DIR
set -uo pipefail
setup="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" work="$2"
wine_run="$(cd "$(dirname "$0")" && pwd)/wine_run.sh"
prefix="${WINEPREFIX:-${VELMOR_WINDOWS_CACHE:-$HOME/.cache/velmor-windows}/wine}"
export WINEPREFIX="$prefix"
rm -rf "$work" && mkdir -p "$work"
user="$prefix/drive_c/users/$(whoami)"
dir="$user/AppData/Local/Programs/Velmor.EX"
menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velmor.EX"
passed=0 failed=0
Check() {
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); echo "  passed: $1"
  else failed=$((failed + 1)); echo "  FAILED: $1"; fi
}
# What the prefix holds: its files (less the temporary ones) and the user's registry keys.
Snapshot() {
  wineserver -w 2>/dev/null
  (cd "$prefix/drive_c" && find . -path ./users/*/Temp -prune -o -print | sort) >"$1.files"
  grep -E '^\[' "$prefix/user.reg" | sed 's/ [0-9]*$//' | sort >"$1.keys"
}
Query() { "$wine_run" reg query "$1" /ve 2>/dev/null | tr -d '\r' | grep -F REG_SZ | sed 's/.*REG_SZ *//'; }

"$wine_run" wineboot -i >/dev/null 2>&1
Snapshot "$work/before"
"$wine_run" "$setup" /S >/dev/null 2>&1
Check "the installer ends" $?
Snapshot "$work/installed"
[ -f "$dir/Velmor.EX.exe" ] && [ -f "$dir/Velmor.Updater.exe" ] && [ -f "$dir/velmor.exe" ] &&
  [ -f "$dir/platforms/qwindows.dll" ] && [ -f "$dir/examples/hero.char" ] && [ -d "$dir/normal" ]
Check "the program folder is installed" $?
[ -f "$menu/Velmor.EX.lnk" ] && [ -f "$menu/Velmor.Updater.lnk" ] && [ -f "$menu/Uninstall Velmor.EX.lnk" ]
Check "the Start menu entries are there" $?
char_class=$(Query 'HKCU\Software\Classes\.char') kfr_class=$(Query 'HKCU\Software\Classes\.kfr')
open=$(Query 'HKCU\Software\Classes\Velmor.EX.Character\shell\open\command')
[ "$char_class" = Velmor.EX.Character ] && [ "$kfr_class" = Velmor.EX.Resource ] &&
  [[ "$open" == *'Velmor.EX.exe" "%1"' ]]
Check ".char and .kfr open in the editor ($open)" $?
"$wine_run" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor.EX' \
  >/dev/null 2>&1
Check "the uninstall entry is there" $?
crc=$(cd "$dir" && "$wine_run" velmor.exe crc32 leer.kfr 2>&1 | tr -d '\r')
[[ "$crc" =~ ^[0-9A-F]{8}$ ]]
Check "the installed velmor runs ($crc)" $?

# The uninstaller copies itself away and runs from there: waited for until the folder is gone.
"$wine_run" "$(winepath -w "$dir/Uninstall.exe" 2>/dev/null)" /S >/dev/null 2>&1
for _ in $(seq 300); do [ -d "$dir" ] || break; sleep 0.2; done
Snapshot "$work/after"
diff "$work/before.files" "$work/after.files" >"$work/files.diff"
same=$?
Check "the uninstaller leaves no file ($(grep -c '^[<>]' "$work/files.diff") left)" $same
diff "$work/before.keys" "$work/after.keys" >"$work/keys.diff"
same=$?
Check "the uninstaller leaves no registry key ($(grep -c '^[<>]' "$work/keys.diff") left)" $same
echo "installer under Wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

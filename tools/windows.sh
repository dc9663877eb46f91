#!/usr/bin/env bash
# Builds Velmor.EX for 64-bit Windows from Debian's packages and source packages, and tries it
# under Wine: the program folder build-windows/Velmor.EX, build-windows/Velmor.EX-windows.zip and
# the installer build-windows/Velmor.EX-setup.exe. Qt, FreeImage and the libraries they need are
# built once into the cache ($VELMOR_WINDOWS_CACHE, by default ~/.cache/velmor-windows).
# Usage: tools/windows.sh [--no-check]   (run as root, or with sudo for the packages)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
cache="${VELMOR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmor-windows}"
export VELMOR_WINDOWS_CACHE="$cache" VELMOR_WINDOWS_PREFIX="$cache/prefix"
jobs="${VELMOR_WINDOWS_JOBS:-12}"
check=1
[ "${1:-}" = "--no-check" ] && check=0
out="$root/build-windows"
start=$(date +%s)
Step() { echo "windows: $* ($(( $(date +%s) - start )) s)"; }

# [SECTION] Packages: the Linux build's, the cross compiler, Wine, NSIS, and the source packages
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
tools/setup.sh
# What the Linux build already has (googletest, Xvfb, xdotool, ImageMagick) setup.sh installed.
pkgs=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
      wine64 nsis zip unzip dpkg-dev qt6-base-dev-tools)
tools/install_packages.sh "${pkgs[@]}"
# The source packages come from deb-src entries, which Debian's images leave out.
if [ ! -f "$cache/prefix/stamps/freeimage" ] || [ ! -f "$cache/prefix/stamps/qtbase" ] ||
   [ ! -f "$cache/prefix/stamps/libarchive" ]; then
  if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    Step "enabling Debian's source packages"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
    else
      grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        $SUDO tee /etc/apt/sources.list.d/velmor-deb-src.list >/dev/null
    fi
    $SUDO apt-get update -qq
  fi
fi

# [SECTION] Qt, FreeImage and the format libraries, once into the cache
Step "libraries in $cache"
tools/windows/build_libs.sh "$cache"

# [SECTION] The programs for Windows, and velmor for Linux to compare with
Step "building the programs"
export CCACHE_BASEDIR="$root"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/tools/windows/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVELMOR_BENCH=OFF -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/windows/wine_run.sh" "${launcher[@]}" >/dev/null
cmake --build "$out/cmake" -j "$jobs" >"$out/build.log" 2>&1 || {
  tail -30 "$out/build.log"; exit 1; }
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$out/host" -j "$jobs" --target velmor velmor_data >"$out/host.log" 2>&1 || {
  tail -30 "$out/host.log"; exit 1; }

# [SECTION] The program folder: programs, data, starter library and the DLLs they load
Step "program folder"
folder="$out/Velmor.EX"
rm -rf "$folder" && mkdir -p "$folder"
cp -r "$out/cmake/program/." "$folder/"
prefix="$cache/prefix"
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
cp "$prefix"/bin/{Qt6Core,Qt6Gui,Qt6Widgets,FreeImage}.dll "$runtime"/{libstdc++-6,libgcc_s_seh-1}.dll \
   /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$folder/"
mkdir -p "$folder/platforms" "$folder/styles"
cp "$prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
x86_64-w64-mingw32-strip "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll

# [SECTION] The zip and the installer
Step "zip and installer"
version="$(sed -n 's/.*kVersionText\[\] = "\([0-9.]*\)".*/\1/p' common/version.h)"
rm -f "$out/Velmor.EX-windows.zip" "$out/Velmor.EX-setup.exe"
(cd "$out" && zip -qr -9 Velmor.EX-windows.zip Velmor.EX)
makensis -V2 -DSOURCE="$folder" -DOUT="$out/Velmor.EX-setup.exe" -DVERSION="$version" \
  -DICON="$out/cmake/windows-icon/velmor.ico" \
  tools/windows/installer.nsi
ls -l "$out/Velmor.EX-windows.zip" "$out/Velmor.EX-setup.exe"

# [SECTION] Checks under Wine
if [ "$check" -eq 1 ]; then
  Step "checks under Wine"
  tools/windows/check_cli.sh "$out/host/program" "$folder" "$out/check-cli"
  tools/windows/check_tests.sh "$out/cmake" "$out/check-tests"
  tools/windows/check_gui.sh "$folder" "$out/host/program" "$out/check-gui"
  tools/windows/check_installer.sh "$out/Velmor.EX-setup.exe" "$out/check-installer"
fi
Step "done"

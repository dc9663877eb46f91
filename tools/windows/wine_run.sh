#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, with the DLLs of the cache and of mingw-w64 on
# its path: the build's own tools (starter art, about art) and the checks of tools/windows.sh.
prefix="${VELMOR_WINDOWS_PREFIX:-$HOME/.cache/velmor-windows/prefix}"
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
export WINEPATH="$(winepath -w "$prefix/bin" 2>/dev/null);$(winepath -w "$runtime" 2>/dev/null);$(winepath -w /usr/x86_64-w64-mingw32/lib 2>/dev/null)"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEPREFIX="${WINEPREFIX:-${VELMOR_WINDOWS_CACHE:-$HOME/.cache/velmor-windows}/wine}"
exec wine "$@"

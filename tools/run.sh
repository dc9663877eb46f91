#!/usr/bin/env bash
# Builds the program folder and starts the editor from it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target velmor_editor velmor_updater velmor velmor_data
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. The program folder is build/program; start the editor with:"
  echo "  xvfb-run -a build/program/Velmor.EX.exe     (virtual display)"
  echo "  QT_QPA_PLATFORM=offscreen build/program/Velmor.EX.exe   (no window at all)"
  exit 0
fi
exec build/program/Velmor.EX.exe "$@"

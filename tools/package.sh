#!/usr/bin/env bash
# Builds the Debian package from a Release build of the programs: build-release/velmor_*.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)" --target velmor_editor velmor_updater velmor \
      velmor_data velmor_desktop_files
(cd build-release && cpack -G DEB)

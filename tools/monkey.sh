#!/usr/bin/env bash
# Random input over the editor's windows on a virtual X server: tools/monkey.sh N [SEED] sends N
# events (seed printed; the same seed repeats the run) to the AddressSanitizer build of the
# editor. BUILD_DIR chooses the build folder (build-test, the one tools/test.sh makes).
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000}
seed=${2:-}
build=${BUILD_DIR:-build-test}
tools/setup.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target e2e_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
VELMOR_MONKEY_EVENTS=$events VELMOR_MONKEY_SEED=$seed "$build/e2e_tests" --gtest_filter='X11Monkey.*'

#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, runs every test, then builds the fuzz
# targets with clang and runs each briefly on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_SANITIZE=ON \
      -DVELMOR_BENCH=ON >/dev/null
cmake --build build-test -j "$jobs"
# The fuzz targets build meanwhile at the lowest priority: the end-to-end tests spend most of
# their time waiting for windows, and the build takes the cores they leave idle. It runs in a
# session of its own so that a failed test run can end it whole.
fuzz_log=build-test/fuzz-build.log
setsid nice -n 19 tools/fuzz.sh build >"$fuzz_log" 2>&1 &
fuzz_build=$!
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# Twice as many tests as cores: the end-to-end tests (started first) spend most of their time
# waiting for windows, each on a display and in a folder of its own.
if ! (cd build-test &&
      QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $((2 * jobs)) --timeout 300)
then
  kill -- -"$fuzz_build" 2>/dev/null || true
  wait "$fuzz_build" 2>/dev/null || true
  exit 1
fi
if ! wait "$fuzz_build"; then
  cat "$fuzz_log"
  exit 1
fi
tools/fuzz.sh smoke

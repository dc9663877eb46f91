#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UBSan, checksum compare skipped) and
# runs them: "smoke" runs each for a few seconds on its seed corpus (CI); "long N" runs each for
# N executions.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-smoke}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMOR_FUZZ=ON -DVELMOR_FUZZ_NO_CHECKSUM=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"
shopt -s nullglob
for target in build-fuzz/*_fuzz; do
  name=$(basename "$target")
  # Absolute: some targets change the current folder while they run.
  corpus=$PWD/build-fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("$PWD/fuzz/seeds/$name")
  # A target writes its own seeds into the folder named by VELMOR_MAKE_SEEDS, then exits.
  VELMOR_MAKE_SEEDS="$corpus" "$target" -runs=0 >/dev/null 2>&1 || true
  log=build-fuzz/$name.log
  if [ "$mode" = long ]; then
    args=(-runs="${2:-10000000}" -max_len=262144)
  else
    args=(-max_total_time=6 -max_len=65536)
  fi
  if "$target" "${args[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "$name: $(tail -n 1 "$log")"
  else
    echo "$name FAILED:"
    tail -n 40 "$log"
    failed=1
  fi
done
exit "${failed:-0}"

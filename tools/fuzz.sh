#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UBSan, checksum compare skipped) and
# runs them: "smoke" runs each for a few seconds on its seed corpus (CI); "long N" runs each for
# N executions; "build" only builds them. Each target runs on one core, so as many run at once
# as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-smoke}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMOR_FUZZ=ON -DVELMOR_FUZZ_NO_CHECKSUM=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"
[ "$mode" = build ] && exit 0

# Runs one target; its closing line (or the end of its log) goes to <log>.result, and a failure
# leaves <log>.failed.
run_target() {
  local target=$1 name corpus log
  name=$(basename "$target")
  # Absolute: some targets change the current folder while they run.
  corpus=$PWD/build-fuzz/corpus/$name
  log=build-fuzz/$name.log
  rm -f "$log.result" "$log.failed"
  mkdir -p "$corpus"
  local seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("$PWD/fuzz/seeds/$name")
  # A target writes its own seeds into the folder named by VELMOR_MAKE_SEEDS, then exits.
  VELMOR_MAKE_SEEDS="$corpus" "$target" -runs=0 >/dev/null 2>&1 || true
  local args
  if [ "$mode" = long ]; then
    args=(-runs="${count:-10000000}" -max_len=262144)
  else
    args=(-max_total_time=6 -max_len=65536)
  fi
  if "$target" "${args[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "$name: $(tail -n 1 "$log")" >"$log.result"
  else
    { echo "$name FAILED:"; tail -n 40 "$log"; } >"$log.result"
    touch "$log.failed"
  fi
}

count=${2:-}
shopt -s nullglob
targets=(build-fuzz/*_fuzz)
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_target "$target" &
done
wait
failed=0
for target in "${targets[@]}"; do
  log=build-fuzz/$(basename "$target").log
  cat "$log.result"
  [ -e "$log.failed" ] && failed=1
done
exit "$failed"

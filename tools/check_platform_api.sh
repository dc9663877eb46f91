#!/usr/bin/env bash
# Lists every function and type platform/platform.h declares that no product code uses (editor/,
# updater/, cli/; comments not counted) and exits 1 when there is one: what only tests and
# benchmarks use is declared in platform/testing.h instead.
set -euo pipefail
cd "$(dirname "$0")/.."
header=platform/platform.h
# Declarations start a line: "TYPE Name(" for functions, "struct Name" for types. An enum is
# used through its values: it stands as "Name:kFirst|kSecond|...".
names=$(
  {
    grep -oE '^[A-Za-z_][A-Za-z0-9_:<>,* &]*[ *&]([A-Z][A-Za-z0-9]*)\(' "$header" |
      grep -oE '[A-Z][A-Za-z0-9]*\($' | tr -d '('
    grep -oE '^struct [A-Z][A-Za-z0-9]*' "$header" | cut -d' ' -f2
    awk '/^enum [A-Z]/ { name = $2; values = ""; inside = 1 }
         inside { line = $0; sub(/\/\/.*/, "", line)
                  while (match(line, /k[A-Z][A-Za-z0-9]*/)) {
                    values = values (values == "" ? "" : "|") substr(line, RSTART, RLENGTH)
                    line = substr(line, RSTART + RLENGTH) } }
         inside && /};/ { print name ":" values; inside = 0 }' "$header"
  } | sort -u
)
[ -n "$names" ] || { echo "check_platform_api: no declarations found in $header" >&2; exit 2; }
# The product's code with its line comments taken out, so that a name only mentioned is no use.
code=$(git ls-files -- 'editor/*.h' 'editor/*.cpp' 'updater/*.h' 'updater/*.cpp' 'cli/*.h' \
  'cli/*.cpp' | xargs sed -E 's|//.*$||')
found=0
count=0
for entry in $names; do
  count=$((count + 1))
  name=${entry%%:*}
  pattern=${entry#*:}
  if ! grep -qE "(^|[^A-Za-z0-9_])($pattern)([^A-Za-z0-9_]|$)" <<<"$code"; then
    echo "$header: $name is used by no product code: declare it in platform/testing.h"
    found=1
  fi
done
echo "check_platform_api: $count names declared in $header"
exit "$found"

#!/usr/bin/env bash
# Lists the mutable variables with static storage of editor/ and platform/, read from a build's
# object files (so that nothing the compiler keeps is missed and no constant is counted): one
# line each, "folder kind file name", kind "file" (file scope), "exported" (seen by other
# files) or "function" (a function's static), then the count of each. A variable marked as a
# cache is counted like any other; the list shows which it is.
# Usage: tools/count_state.sh [BUILD]   (a Release build is read best: default build-release)
set -euo pipefail
build=${1:-build-release}
[ -d "$build/CMakeFiles" ] || { echo "count_state: no build in $build" >&2; exit 2; }
list=$(
  for folder in editor platform; do
    find "$build/CMakeFiles" -path "*/$folder/*" -name '*.o' | sort | while read -r object; do
      # "ADDRESS FLAGS SECTION<tab>SIZE NAME": writable data only (.data and .bss, not the
      # relocated constants of .data.rel.ro), local or global binding (no weak copies of
      # vtables and the like).
      objdump -t -C "$object" | awk -F'\t' -v folder="$folder" -v file="$(basename "$object" .o)" '
        {
          split($1, head, " ")
          binding = substr($1, 18, 1)
          section = head[length(head)]
          if (head[length(head) - 1] != "O") next
          if (section !~ /^\.(data|bss)/ || section ~ /^\.data\.rel\.ro/) next
          if (binding != "l" && binding != "g") next
          name = $2
          sub(/^[0-9a-f]+ +/, "", name)
          if (name ~ /guard variable|__asan|__ubsan|__sancov|^\./) next
          plain = name
          gsub(/\(anonymous namespace\)::/, "", plain)
          kind = plain ~ /\)::/ ? "function" : (binding == "g" ? "exported" : "file")
          gsub(/ /, "", plain)
          print folder, kind, file, plain
        }'
    done
  done
)
printf '%s\n' "$list" | sed '/^$/d'
echo "--"
for folder in editor platform; do
  for kind in file exported function; do
    n=$(printf '%s\n' "$list" | awk -v f="$folder" -v k="$kind" '$1 == f && $2 == k' | wc -l)
    echo "$folder $kind $n"
  done
done

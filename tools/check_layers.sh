#!/usr/bin/env bash
# Checks the floors of editor/: lists every include that reaches from a lower folder up to a
# higher one, and every include between two folders that lies on a cycle of folders (two folders
# of one floor may include each other only one way), and exits 1 when there is one. The folders
# from the bottom: image and widgets; imageio; shell; resources; import and export; charset;
# composer; app. A folder may include its own floor and those below.
set -euo pipefail
cd "$(dirname "$0")/.."
floor() {
  case "$1" in
    image | widgets) echo 0 ;;
    imageio) echo 1 ;;
    shell) echo 2 ;;
    resources) echo 3 ;;
    import | export) echo 4 ;;
    charset) echo 5 ;;
    composer) echo 6 ;;
    app) echo 7 ;;
    *) echo "unknown folder editor/$1: give it a floor here" >&2; exit 2 ;;
  esac
}
found=0
includes=()
# Works on a checkout and on a copy of the sources without git alike.
while IFS=: read -r file line text; do
  from=$(echo "$file" | cut -d/ -f2)
  to=$(echo "$text" | sed -E 's|.*"editor/([^/]+)/.*|\1|')
  [ "$from" = "$to" ] && continue
  includes+=("$from $to $file:$line: $text")
  if [ "$(floor "$to")" -gt "$(floor "$from")" ]; then
    echo "$file:$line: editor/$from includes editor/$to: $text"
    found=1
  fi
done < <(grep -rn -E '^#include "editor/[^/]+/' --include='*.h' --include='*.cpp' editor | sort)

# The folders reachable from $1 through the includes, one a line.
reachable() {
  local seen=" $1 " queue=("$1") next entry a b
  while [ ${#queue[@]} -gt 0 ]; do
    next=${queue[0]}
    queue=("${queue[@]:1}")
    for entry in "${includes[@]}"; do
      read -r a b _ <<<"$entry"
      if [ "$a" = "$next" ] && [[ "$seen" != *" $b "* ]]; then
        seen+="$b "
        queue+=("$b")
        echo "$b"
      fi
    done
  done
}
declare -A reaches
for entry in "${includes[@]}"; do
  from=${entry%% *}
  [ -n "${reaches[$from]+x}" ] || reaches[$from]=" $(reachable "$from" | tr '\n' ' ') "
done
for entry in "${includes[@]}"; do
  read -r from to where <<<"$entry"
  if [[ "${reaches[$to]:- }" == *" $from "* ]]; then
    echo "$where (editor/$to reaches back to editor/$from: a cycle of folders)"
    found=1
  fi
done
exit "$found"

#!/usr/bin/env bash
# Lists every include in editor/ that reaches from a lower folder up to a higher one and exits 1
# when there is one. The folders from the bottom: image and widgets; imageio; shell; resources;
# composer, charset, import and export; app. A folder may include its own floor and those below.
set -euo pipefail
cd "$(dirname "$0")/.."
floor() {
  case "$1" in
    image | widgets) echo 0 ;;
    imageio) echo 1 ;;
    shell) echo 2 ;;
    resources) echo 3 ;;
    composer | charset | import | export) echo 4 ;;
    app) echo 5 ;;
    *) echo "unknown folder editor/$1: give it a floor here" >&2; exit 2 ;;
  esac
}
found=0
while IFS=: read -r file line text; do
  from=$(echo "$file" | cut -d/ -f2)
  to=$(echo "$text" | sed -E 's|.*"editor/([^/]+)/.*|\1|')
  if [ "$(floor "$to")" -gt "$(floor "$from")" ]; then
    echo "$file:$line: editor/$from includes editor/$to: $text"
    found=1
  fi
done < <(git grep -n -E '^#include "editor/[^/]+/' -- 'editor/*.h' 'editor/*.cpp')
exit "$found"

#!/usr/bin/env bash
# Installs what the tests need to load the exports in the engines themselves: Debian's Chromium
# and Node.js, and Phaser 4 and pixi.js 8 from the npm registry into a cache folder outside the
# checkout (VELMOR_ENGINES_DIR, by default ~/.cache/velmor-engines); only what is missing.
set -euo pipefail
engines_dir=${VELMOR_ENGINES_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velmor-engines}
missing=()
command -v chromium >/dev/null || missing+=(chromium)
# A Node.js from elsewhere brings its own npm, which Debian's npm package would conflict with.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] || "$(dirname "$0")/install_packages.sh" "${missing[@]}"
# The major versions the manual's code is written for.
wanted=(phaser@4 pixi.js@8)
have=1
for p in phaser pixi.js; do
  [ -f "$engines_dir/node_modules/$p/package.json" ] || have=0
done
if [ $have -eq 0 ]; then
  echo "setup: installing ${wanted[*]} into $engines_dir"
  mkdir -p "$engines_dir"
  npm install --prefix "$engines_dir" --no-audit --no-fund --no-save --loglevel=error "${wanted[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fuzzers need; only what is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev lld qt6-base-dev libfreeimage-dev
      libgtest-dev googletest libbenchmark-dev zlib1g-dev xvfb xauth xdotool imagemagick libx11-dev
      desktop-file-utils appstream man-db groff-base shared-mime-info
      nlohmann-json3-dev libgif-dev libarchive-dev libfontconfig-dev tiled protobuf-compiler libxcb1-dev
      openbox qt6-translations-l10n)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$(dirname "$0")/setup_engines.sh"

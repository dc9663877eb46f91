#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fuzzers need; only what is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev lld qt6-base-dev libfreeimage-dev
      libgtest-dev googletest libbenchmark-dev zlib1g-dev xvfb xauth xdotool imagemagick libx11-dev
      desktop-file-utils appstream man-db groff-base shared-mime-info
      nlohmann-json3-dev libgif-dev libarchive-dev libfontconfig-dev tiled protobuf-compiler libxcb1-dev
      openbox qt6-translations-l10n)
"$(dirname "$0")/install_packages.sh" "${pkgs[@]}"
"$(dirname "$0")/setup_engines.sh"

#!/usr/bin/env bash
# Builds the libraries the Windows programs need from Debian's source packages, once, into the
# cache: Qt's qtbase (Widgets and the Windows platform plugin, shared) and FreeImage (one DLL
# with every format library it reads linked in statically), giflib for the engine export,
# libarchive (tar and gzip only, static) for the packs of resources.
# Usage: build_libs.sh CACHE_DIR [STEP...]  (sources in CACHE/src, builds in CACHE/build, the
# results in CACHE/prefix; the steps named, or all)
set -euo pipefail
cache="$1"
here="$(cd "$(dirname "$0")" && pwd)"
src="$cache/src" build="$cache/build" prefix="$cache/prefix"
export VELMOR_WINDOWS_PREFIX="$prefix"
jobs="${VELMOR_WINDOWS_JOBS:-12}"
host=x86_64-w64-mingw32
cc=$host-gcc-posix cxx=$host-g++-posix
mkdir -p "$src" "$build" "$prefix/stamps"

# [SECTION] Sources: Debian's source packages, unpacked with their patches
# Unpacks package PKG into $src/DIR; a package whose Debian part is missing from the archive is
# unpacked from its original tarball.
Unpack() {
  local pkg="$1" dir="$2"
  [ -d "$src/$dir" ] && return 0
  # A package whose Debian part the archive lacks fails to download whole, with its original
  # tarball in place.
  (cd "$src" && apt-get source --download-only "$pkg" >"$build/$dir.fetch.log" 2>&1) ||
    ls "$src/${pkg}"_*.orig.tar.* >/dev/null 2>&1 || {
    echo "windows: cannot fetch the source of $pkg (deb-src enabled?)" >&2; exit 1; }
  local dsc
  dsc=$(ls "$src/${pkg}"_*.dsc | head -1)
  if ! (cd "$src" && dpkg-source --no-check -x "$dsc" "$dir" >/dev/null 2>&1); then
    rm -rf "${src:?}/$dir" && mkdir -p "$src/$dir"
    tar -xf "$(ls "$src/${pkg}"_*.orig.tar.* | grep -v '\.asc$' | head -1)" -C "$src/$dir" \
      --strip-components=1
  fi
}

# Runs step NAME's command once: a stamp in the prefix records that it finished.
Once() {
  local name="$1"; shift
  [ -f "$prefix/stamps/$name" ] && return 0
  echo "windows: building $name ($(date -u +%H:%M:%S))"
  if ! "$@" >"$build/$name.log" 2>&1; then
    echo "windows: building $name failed, see $build/$name.log" >&2; tail -20 "$build/$name.log" >&2
    exit 1
  fi
  touch "$prefix/stamps/$name"
}

# A static library with its own CMake build.
CMakeLib() {
  local dir="$1"; shift
  rm -rf "${build:?}/$dir"
  cmake -S "$src/$dir" -B "$build/$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DZLIB_LIBRARY="/usr/$host/lib/libz.a" "$@" &&
    cmake --build "$build/$dir" -j "$jobs" && cmake --install "$build/$dir"
}

# [SECTION] Qt: the version Debian's host Qt has, so that its moc, rcc and uic serve the build
BuildQt() {
  rm -rf "${build:?}/qtbase"
  local off=(sql network dbus opengl dynamicgl printsupport testlib xml concurrent zstd icu vulkan
             tabletevent system_zlib system_png system_jpeg system_freetype system_harfbuzz
             system_pcre2 system_doubleconversion system_libb2)
  local flags=()
  for f in "${off[@]}"; do flags+=("-DFEATURE_$f=OFF"); done
  cmake -S "$src/qtbase" -B "$build/qtbase" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "${flags[@]}" &&
    cmake --build "$build/qtbase" -j "$jobs" && cmake --install "$build/qtbase"
}

# [SECTION] The format libraries FreeImage reads with (static)
BuildPng() { CMakeLib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF; }
BuildJpeg() { CMakeLib libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF; }
BuildTiff() {
  CMakeLib tiff -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dwebp=OFF \
    -Djbig=OFF -Dlzma=OFF -Dzstd=OFF -Dlerc=OFF -Dlibdeflate=OFF -Djpeg=ON -Dzlib=ON -Dcxx=OFF
}
BuildWebp() {
  local tools=(ANIM_UTILS CWEBP DWEBP GIF2WEBP IMG2WEBP VWEBP WEBPINFO WEBPMUX EXTRAS)
  local flags=()
  for t in "${tools[@]}"; do flags+=("-DWEBP_BUILD_$t=OFF"); done
  CMakeLib libwebp "${flags[@]}"
}
BuildOpenJpeg() { CMakeLib openjpeg2 -DBUILD_CODEC=OFF -DBUILD_STATIC_LIBS=ON; }
BuildImath() { CMakeLib imath -DPYTHON=OFF; }
BuildOpenExr() {
  CMakeLib openexr -DOPENEXR_BUILD_TOOLS=OFF -DOPENEXR_INSTALL_EXAMPLES=OFF \
    -DOPENEXR_INSTALL_TOOLS=OFF -DOPENEXR_INSTALL_PKG_CONFIG=OFF
}
# LibRaw ships no generated configure script; its plain makefile for mingw builds the library.
BuildRaw() {
  local dir="$src/libraw"
  make -C "$dir" -f Makefile.mingw clean >/dev/null 2>&1 || true
  make -C "$dir" -f Makefile.mingw -j "$jobs" library CC="$cc" CXX="$cxx" \
    CFLAGS="-O2 -I. -w -DLIBRAW_NODLL" &&
    mkdir -p "$prefix/include/libraw" && cp "$dir"/libraw/*.h "$prefix/include/libraw/" &&
    cp "$dir/lib/libraw.a" "$prefix/lib/"
}
# jxrlib's original tarball: its makefile knows no Windows, so its source lists are compiled
# here as it compiles them, as two static libraries.
BuildJxr() {
  local dir="$src/jxrlib" obj="$build/jxrlib"
  rm -rf "$obj" && mkdir -p "$obj"
  local flags=(-O2 -w -I"$dir" -I"$dir/common/include" -I"$dir/image/sys" -I"$dir/jxrgluelib"
               -I"$dir/jxrtestlib" -D__ANSI__
               -DDISABLE_PERF_MEASUREMENT -UWIN32)
  # Pointers are 64 bits wide on 64-bit Windows too, where long is not.
  sed -i 's/^#if __LP64__$/#if __LP64__ || _WIN64/' "$dir/image/sys/ansi.h"
  # The C library has the byte swap that it defines for systems without one.
  sed -i 's/^#if (defined(WIN32) && !defined(UNDER_CE)) || (defined(UNDER_CE) && defined(_ARM_))$/#if defined(_WIN32)/' \
    "$dir/image/sys/strcodec.c"
  local lists=(image/sys:SYS image/decode:DEC image/encode:ENC jxrgluelib:GLUE jxrtestlib:TEST)
  local l f
  for l in "${lists[@]}"; do
    for f in $(sed -n "s/^SRC_${l##*:}=//p" "$dir/Makefile"); do
      mkdir -p "$obj/${l%%:*}"
      "$cc" "${flags[@]}" -c "$dir/${l%%:*}/$f" -o "$obj/${l%%:*}/${f%.c}.o" || return 1
    done
  done
  "$host-gcc-ar-posix" rcs "$prefix/lib/libjpegxr.a" "$obj"/image/*/*.o &&
    "$host-gcc-ar-posix" rcs "$prefix/lib/libjxrglue.a" "$obj"/jxrgluelib/*.o "$obj"/jxrtestlib/*.o &&
    mkdir -p "$prefix/include/jxrlib" &&
    cp "$dir"/jxrgluelib/*.h "$dir"/common/include/*.h "$dir"/image/sys/windowsmediaphoto.h \
      "$prefix/include/jxrlib/" &&
    # Windows' own GUID header serves the programs that include these, with the same layout.
    rm "$prefix/include/jxrlib/guiddef.h"
}
BuildGif() {
  local dir="$src/giflib" obj="$build/giflib"
  rm -rf "$obj" && mkdir -p "$obj"
  local f
  for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    "$cc" -O2 -c "$dir/$f.c" -o "$obj/$f.o" || return 1
  done
  "$host-gcc-ar-posix" rcs "$prefix/lib/libgif.a" "$obj"/*.o && cp "$dir/gif_lib.h" "$prefix/include/"
}
# Only what packs are: tar archives through gzip, with the mingw zlib. Every other format,
# filter, crypto and text library is off, and only the static library is built. Its checks
# that run a program run it under Wine.
BuildArchive() {
  local dir=libarchive
  local off=(MBEDTLS NETTLE OPENSSL LIBB2 LZ4 LZO LZMA ZSTD BZip2 LIBXML2 EXPAT PCREPOSIX LIBGCC
             CNG TAR CPIO CAT XATTR ACL ICONV TEST WERROR)
  local flags=()
  for f in "${off[@]}"; do flags+=("-DENABLE_$f=OFF"); done
  rm -rf "${build:?}/$dir"
  cmake -S "$src/$dir" -B "$build/$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DENABLE_ZLIB=ON -DZLIB_LIBRARY="/usr/$host/lib/libz.a" \
    -DPOSIX_REGEX_LIB=NONE \
    -DZLIB_INCLUDE_DIR="/usr/$host/include" -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine_run.sh" \
    "${flags[@]}" &&
    cmake --build "$build/$dir" -j "$jobs" --target archive_static &&
    cp "$build/$dir/libarchive/libarchive_static.a" "$prefix/lib/libarchive.a" &&
    cp "$src/$dir"/libarchive/archive.h "$src/$dir"/libarchive/archive_entry.h "$prefix/include/"
}
BuildFreeImage() {
  rm -rf "${build:?}/freeimage"
  cmake -S "$here/freeimage" -B "$build/freeimage" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DFREEIMAGE_SOURCE_DIR="$src/freeimage" -DZLIB_LIBRARY="/usr/$host/lib/libz.a" &&
    cmake --build "$build/freeimage" -j "$jobs" && cmake --install "$build/freeimage"
}

# [SECTION] For building the programs and their tests: the JSON header, GoogleTest
# nlohmann/json is headers only: Debian's, with its CMake files, which find them beside themselves.
CopyJson() {
  mkdir -p "$prefix/include" "$prefix/share/cmake" &&
    cp -r /usr/include/nlohmann "$prefix/include/" &&
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}
BuildGTest() {
  rm -rf "${build:?}/googletest"
  cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF &&
    cmake --build "$build/googletest" -j "$jobs" && cmake --install "$build/googletest"
}

# [SECTION] Steps
Unpack qt6-base qtbase
for p in freeimage:freeimage libpng1.6:libpng1.6 libjpeg-turbo:libjpeg-turbo tiff:tiff \
         libwebp:libwebp openjpeg2:openjpeg2 imath:imath openexr:openexr libraw:libraw \
         jxrlib:jxrlib giflib:giflib libarchive:libarchive; do
  Unpack "${p%%:*}" "${p##*:}"
done
steps=(qtbase:BuildQt libpng:BuildPng libjpeg:BuildJpeg libtiff:BuildTiff libwebp:BuildWebp
       openjpeg:BuildOpenJpeg imath:BuildImath openexr:BuildOpenExr libraw:BuildRaw
       jxrlib:BuildJxr giflib:BuildGif freeimage:BuildFreeImage json:CopyJson gtest:BuildGTest
       libarchive:BuildArchive)
for s in "${steps[@]}"; do
  if [ $# -le 1 ] || [[ " ${*:2} " == *" ${s%%:*} "* ]]; then Once "${s%%:*}" "${s##*:}"; fi
done
exit 0

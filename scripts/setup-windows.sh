#!/usr/bin/env bash
# Cross-builds the 64-bit Windows VST 2 DLL with Debian's mingw-w64 (Debian 12) into
# build-windows/. Installs the cross toolchain and Wine, builds static libpng and libjpeg
# from Debian's sources (Debian ships no mingw builds of them), then the DLL.
# Safe to run again: installed packages, the built libraries and an up-to-date native build
# (build/, for the artwork generator) are reused.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

BUILD_DIR="${WINDOWS_BUILD_DIR:-build-windows}"
JOBS="${JOBS:-$(nproc)}"
TOOLCHAIN="$ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
MINGW_ROOT=/usr/x86_64-w64-mingw32

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

PACKAGES=(
    cmake ninja-build dpkg-dev juce-modules-source fst-dev
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
    wine wine64 xvfb xauth openbox
)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$BUILD_DIR"
BUILD_DIR="$(cd "$BUILD_DIR" && pwd)"
DEPS="$BUILD_DIR/deps"
PREFIX="$DEPS/prefix"

build_image_libraries() {
    mkdir -p "$DEPS/src"
    if ! ls -d "$DEPS"/src/libpng1.6-*/ "$DEPS"/src/libjpeg-turbo-*/ >/dev/null 2>&1; then
        # apt-cache succeeds even when it knows no such source: look at what it prints.
        if ! apt-cache showsrc libpng1.6 libjpeg-turbo 2>/dev/null | grep -q '^Package: libjpeg-turbo'; then
            # No source entries yet: add one for bookworm main, beside the binary ones.
            $SUDO tee /etc/apt/sources.list.d/duskharrow-bookworm-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
            $SUDO apt-get update -qq
        fi
        rm -rf "$DEPS/src" && mkdir -p "$DEPS/src"
        (cd "$DEPS/src" && apt-get source -qq libpng1.6 libjpeg-turbo)
    fi
    local png_src jpeg_src
    png_src="$(ls -d "$DEPS"/src/libpng1.6-*/ | head -n1)"
    jpeg_src="$(ls -d "$DEPS"/src/libjpeg-turbo-*/ | head -n1)"

    local common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release
                  -DCMAKE_INSTALL_PREFIX="$PREFIX" -Wno-dev)

    # No SIMD: it needs an assembler the cross toolchain lacks.
    cmake -S "$jpeg_src" -B "$DEPS/build-jpeg" "${common[@]}" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF >/dev/null
    cmake --build "$DEPS/build-jpeg" -j "$JOBS" --target install >/dev/null
    # JUCE compiles libjpeg's internal interface as well, as Debian's -dev package allows.
    cp "$jpeg_src/jpegint.h" "$PREFIX/include/"

    cmake -S "$png_src" -B "$DEPS/build-png" "${common[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$MINGW_ROOT/lib/libz.a" -DZLIB_INCLUDE_DIR="$MINGW_ROOT/include" >/dev/null
    cmake --build "$DEPS/build-png" -j "$JOBS" --target install >/dev/null

    touch "$PREFIX/.built"
}

if [ ! -f "$PREFIX/.built" ]; then
    echo "Cross-building static libpng and libjpeg into $PREFIX"
    build_image_libraries
fi

# The artwork generator runs on this machine. When the native build (./setup.sh) has one,
# bring it up to date there and use it, rather than building JUCE natively a second time.
GENERATOR=""
LINUX_BUILD_DIR="${BUILD_DIR_LINUX:-build}"
if [ -f "$LINUX_BUILD_DIR/build.ninja" ] && grep -q 'duskharrow_artwork' "$LINUX_BUILD_DIR/build.ninja" \
   && cmake --build "$LINUX_BUILD_DIR" -j "$JOBS" --target duskharrow_artwork >/dev/null; then
    GENERATOR="$(cd "$LINUX_BUILD_DIR" && pwd)/duskharrow_artwork"
    [ -x "$GENERATOR" ] || GENERATOR=""
fi

JUCE_CONFIG="$(ls /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake | head -n1)"
cmake -S . -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release \
    -DJUCE_DIR="$(dirname "$JUCE_CONFIG")" \
    -DDUSKHARROW_WINDOWS_DEPS="$PREFIX" \
    -DDUSKHARROW_ARTWORK_GENERATOR="$GENERATOR" \
    -DDUSKHARROW_TESTS=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
find "$BUILD_DIR" -name '*.dll' -path '*VST*' -print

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

# deb-src entries (deb822) for the component main of every enabled 'deb' entry in the
# machine's own apt sources that carries the release's codename among its suites (any entry
# with main when the codename is unknown): the same URIs, suites and key, so the sources come
# from whatever mirror the machine already uses.
source_entries_for_main() {
    local codename=""
    [ -r /etc/os-release ] && codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    local files=()
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -r "$f" ] && files+=("$f")
    done
    [ ${#files[@]} -gt 0 ] || return 0
    awk -v codename="$codename" '
        function has(list, word,    n, i, parts) {
            n = split(list, parts, /[ \t]+/)
            for (i = 1; i <= n; ++i) if (parts[i] == word) return 1
            return 0
        }
        function emit(uris, suites, components, signedBy) {
            if (! has(components, "main")) return
            if (codename != "" && ! has(suites, codename)) return
            key = uris "|" suites
            if (key in seen) return
            seen[key] = 1
            if (count++ > 0) print ""
            print "Types: deb-src"
            print "URIs: " uris
            print "Suites: " suites
            print "Components: main"
            if (signedBy != "") print "Signed-By: " signedBy
        }
        function endParagraph() {
            if (has(types, "deb") && tolower(enabled) != "no") emit(uris, suites, components, signedBy)
            types = uris = suites = components = signedBy = enabled = field = ""
        }
        function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
        FNR == 1 { if (deb822) endParagraph(); deb822 = FILENAME ~ /\.sources$/ }
        deb822 {
            if ($0 ~ /^[ \t]*#/) next
            if ($0 ~ /^[ \t]*$/) { endParagraph(); next }
            if ($0 ~ /^[ \t]/) {
                # A continuation line: only an inline key block spans lines.
                if (field == "signed-by") signedBy = signedBy "\n" $0
                next
            }
            colon = index($0, ":")
            if (colon == 0) next
            field = tolower(trim(substr($0, 1, colon - 1)))
            value = trim(substr($0, colon + 1))
            if (field == "types") types = value
            else if (field == "uris") uris = value
            else if (field == "suites") suites = value
            else if (field == "components") components = value
            else if (field == "signed-by") signedBy = value
            else if (field == "enabled") enabled = value
            next
        }
        {
            # One-line form: deb [options] uri suite component...
            line = $0
            sub(/#.*/, "", line)
            n = split(line, word, /[ \t]+/)
            i = 1
            if (word[1] == "") ++i
            if (word[i] != "deb") next
            ++i
            options = ""
            if (substr(word[i], 1, 1) == "[") {
                while (i <= n) {
                    options = options " " word[i]
                    if (word[i] ~ /\]$/) { ++i; break }
                    ++i
                }
            }
            key = ""
            if (match(options, /signed-by=[^] \t]+/)) key = substr(options, RSTART + 10, RLENGTH - 10)
            if (i + 1 > n) next
            components = ""
            for (j = i + 2; j <= n; ++j) components = components " " word[j]
            emit(word[i], word[i + 1], components, key)
        }
        END { if (deb822) endParagraph() }
    ' "${files[@]}"
}

build_image_libraries() {
    mkdir -p "$DEPS/src"
    if ! ls -d "$DEPS"/src/libpng1.6-*/ "$DEPS"/src/libjpeg-turbo-*/ >/dev/null 2>&1; then
        # apt-cache succeeds even when it knows no such source: look at what it prints.
        if ! apt-cache showsrc libpng1.6 libjpeg-turbo 2>/dev/null | grep -q '^Package: libjpeg-turbo'; then
            # No source entries yet: add them beside the binary ones, from the same mirror.
            local entries
            entries="$(source_entries_for_main)"
            if [ -z "$entries" ]; then
                echo "No 'deb' entry with the component main in the apt sources: cannot add source entries" >&2
                exit 1
            fi
            echo "Adding deb-src entries to apt: /etc/apt/sources.list.d/duskharrow-src.sources"
            printf '%s\n' "$entries" | $SUDO tee /etc/apt/sources.list.d/duskharrow-src.sources >/dev/null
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

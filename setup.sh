#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12), then builds the plug-in and
# installs it into ~/.vst. Safe to run again: installed packages are skipped.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    juce-modules-source fst-dev
    libpng-dev libjpeg-dev zlib1g-dev
    libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    libxtst-dev
    libgl-dev libglu1-mesa-dev mesa-common-dev libasound2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth openbox x11-apps
    fonts-open-sans
)

# The fonts come from the npm registry; this machine's Node.js may bring its own npm.
command -v npm >/dev/null || PACKAGES+=(nodejs npm)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Montserrat SemiBold comes from the npm registry, pinned by resources/fonts/package-lock.json.
MONTSERRAT=resources/fonts/node_modules/@expo-google-fonts/montserrat/600SemiBold/Montserrat_600SemiBold.ttf
[ -f "$MONTSERRAT" ] || npm ci --prefix resources/fonts --no-audit --no-fund

BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR" --target install_vst

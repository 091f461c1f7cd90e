#!/usr/bin/env bash
# Builds everything (tests, test host, plug-in) and runs the whole suite through CTest.
# GUI tests need an X display: without one they run under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR"

if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
fi
exec ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Cross-builds the Windows DLL and the test host (scripts/setup-windows.sh), then runs the
# host tests under Wine in a fresh prefix private to this run, under Xvfb when there is no
# display. Wine's server is stopped at the end, whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${WINDOWS_BUILD_DIR:-build-windows}"

if [ "${1:-}" != --under-display ]; then
    ./scripts/setup-windows.sh
    if [ -z "${DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --under-display
    fi
fi

WINE_RUN="$BUILD_DIR/wine/wine-run.sh"
export WINEPREFIX="$(cd "$BUILD_DIR" && pwd)/wine/prefix"
trap '"$WINE_RUN" wineserver -k >/dev/null 2>&1 || true' EXIT

rm -rf "$WINEPREFIX"
"$WINE_RUN" wineboot -i >/dev/null
# The Wine user's Documents folder is whatever DUSKHARROW_DOCUMENTS names: wine-run.sh gives
# every run (every test) an empty one of its own.
"$WINE_RUN" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v Personal /t REG_EXPAND_SZ /d '%DUSKHARROW_DOCUMENTS%' /f >/dev/null
ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j "${JOBS:-$(nproc)}"

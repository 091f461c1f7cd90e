#!/usr/bin/env bash
# Cross-builds the Windows DLL and the test host (scripts/setup-windows.sh), then runs the
# host tests under Wine in a fresh prefix private to this run, on an Xvfb screen of its own
# with a window manager. Wine's server is stopped at the end, whatever the outcome, and the
# prefix removed unless DUSKHARROW_KEEP_WINE_PREFIX=1.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${WINDOWS_BUILD_DIR:-build-windows}"

if [ "${1:-}" != --under-display ]; then
    ./scripts/setup-windows.sh
    # A screen of the run's own with a window manager: the window test takes screenshots.
    exec tests/editor/window/run-with-window-manager.sh "$0" --under-display
fi

WINE_RUN="$BUILD_DIR/wine/wine-run.sh"
export WINEPREFIX="$(cd "$BUILD_DIR" && pwd)/wine/prefix"
# The prefix takes hundreds of megabytes: it goes at the end unless asked to stay.
finish() {
    "$WINE_RUN" wineserver -k >/dev/null 2>&1 || true
    "$WINE_RUN" wineserver -w >/dev/null 2>&1 || true
    if [ "${DUSKHARROW_KEEP_WINE_PREFIX:-0}" = 0 ]; then
        rm -rf "$WINEPREFIX"
    fi
}
trap finish EXIT

rm -rf "$WINEPREFIX"
"$WINE_RUN" wineboot -i >/dev/null
# The Wine user's Documents folder is whatever DUSKHARROW_DOCUMENTS names: wine-run.sh gives
# every run (every test) an empty one of its own.
"$WINE_RUN" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v Personal /t REG_EXPAND_SZ /d '%DUSKHARROW_DOCUMENTS%' /f >/dev/null
ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j "${JOBS:-$(nproc)}"

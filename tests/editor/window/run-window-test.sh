#!/usr/bin/env bash
# Runs the editor window test on an Xvfb screen of its own with openbox as its window
# manager: JUCE can abort with a BadAtom error when it maps a window on a bare Xvfb.
# Usage: run-window-test.sh <duskharrow_window_test> <screenshot folder>
set -euo pipefail

program="$1"
folder="$2"
mkdir -p "$folder"

if [ -z "${DUSKHARROW_WINDOW_TEST_SCREEN:-}" ]; then
    for tool in xvfb-run openbox; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool is not installed: skipping" >&2
            exit 77
        fi
    done
    export DUSKHARROW_WINDOW_TEST_SCREEN=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
sleep 1

"$program" "$folder"

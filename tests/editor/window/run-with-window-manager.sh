#!/usr/bin/env bash
# Runs a command on an Xvfb screen of its own with openbox as the window manager: on a
# bare Xvfb, JUCE 7.0.5 aborts with a BadAtom error when it puts a window on the screen.
# Usage: run-with-window-manager.sh <program> [arguments...]
# Exits 77 (skipped) when xvfb-run or openbox is missing.
set -euo pipefail

if [ -z "${DUSKHARROW_OWN_SCREEN:-}" ]; then
    for tool in xvfb-run openbox; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool is not installed: skipping" >&2
            exit 77
        fi
    done
    export DUSKHARROW_OWN_SCREEN=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# openbox needs a moment to take the screen.
sleep 1

"$@"

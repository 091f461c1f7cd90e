#!/usr/bin/env bash
# What instances cost a host, on the base commit's build and on this checkout's, side by side
# on this machine: builds the base commit's plug-in in a scratch worktree (once) and runs
# build/tests/bench/host/duskharrow_instance_bench on both.
# Usage: scripts/bench-instances.sh [base commit, default f831959] [build dir, default build]
set -euo pipefail

base=${1:-f831959}
build=${2:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${DUSKHARROW_BASE_WORKTREE:-/tmp/duskharrow-base-$base}
plugin_subpath="DuskharrowCompressor_artefacts/Release/VST/Vantrel Studio Duskharrow Compressor.so"

cmake --build "$root/$build" -j6 --target DuskharrowCompressor_VST duskharrow_instance_bench >/dev/null

if [ ! -f "$scratch/build/$plugin_subpath" ]; then
    [ -d "$scratch" ] || git -C "$root" worktree add --detach "$scratch" "$base" >/dev/null
    [ -d "$scratch/resources/fonts/node_modules" ] || cp -r "$root/resources/fonts/node_modules" "$scratch/resources/fonts/"
    cmake -S "$scratch" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$scratch/build" -j6 --target DuskharrowCompressor_VST >/dev/null
fi

bench="$root/$build/tests/bench/host/duskharrow_instance_bench"
echo "== base $base"
"$bench" "$scratch/build/$plugin_subpath"
echo "== this checkout ($(git -C "$root" rev-parse --short HEAD))"
"$bench" "$root/$build/$plugin_subpath"

#!/usr/bin/env bash
# Builds the plug-in of a base commit (default: the given argument, else f831959) in a
# scratch worktree under build-base/, builds this tree's plug-in and VST benchmark, and
# runs the one benchmark binary on both libraries, interleaved, so that the figures of
# the two come from the same machine in the same run.
# Usage: scripts/bench-against-base.sh [base-commit] [benchmark arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base="${1:-f831959}"
shift || true
scratch="$root/build-base/src"
jobs="${BENCH_JOBS:-6}"

if [ ! -d "$scratch" ]; then
    git -C "$root" worktree prune # a scratch folder removed by hand leaves its record behind
    git -C "$root" worktree add --detach "$scratch" "$base"
else
    git -C "$scratch" checkout --quiet --detach "$base"
fi
# The fonts' packages are set up once per checkout; the base uses this tree's.
if [ ! -e "$scratch/resources/fonts/node_modules" ]; then
    ln -s "$root/resources/fonts/node_modules" "$scratch/resources/fonts/node_modules"
fi

cmake -S "$scratch" -B "$root/build-base/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build-base/build" -j "$jobs" --target DuskharrowCompressor_VST
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build" -j "$jobs" --target DuskharrowCompressor_VST duskharrow_vst_bench

library="VST/Vantrel Studio Duskharrow Compressor.so"
exec "$root/build/tests/bench/vst/duskharrow_vst_bench" \
    --plugin="base=$root/build-base/build/DuskharrowCompressor_artefacts/Release/$library" \
    --plugin="this=$root/build/DuskharrowCompressor_artefacts/Release/$library" "$@"

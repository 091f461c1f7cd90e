#!/usr/bin/env bash
# Every performance benchmark on a base commit's build and on this tree's, in one run on this
# machine, and a table of the goals' figures side by side at the end:
#   processing through the VST entry (duskharrow_vst_bench, both libraries interleaved),
#   what instances cost a host (duskharrow_instance_bench, on each library),
#   the open window (duskharrow_window_bench; each tree's own, as it links that tree's code).
# The base is built once, in a scratch worktree under build-base/; each benchmark's full output
# is kept in build-base/logs/.
# Usage: scripts/bench-against-base.sh [base commit, default f831959] [VST benchmark arguments...]
# BENCH_WINDOW_SECONDS sets the seconds per window case (5), BENCH_JOBS the build jobs (6).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base="${1:-f831959}"
shift || true
scratch="$root/build-base/src"
logs="$root/build-base/logs"
jobs="${BENCH_JOBS:-6}"
window_seconds="${BENCH_WINDOW_SECONDS:-5}"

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

echo "building the base ($base) and this tree ($(git -C "$root" rev-parse --short HEAD))"
cmake -S "$scratch" -B "$root/build-base/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build-base/build" -j "$jobs" --target DuskharrowCompressor_VST duskharrow_window_bench > /dev/null
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build" -j "$jobs" --target DuskharrowCompressor_VST duskharrow_vst_bench \
    duskharrow_instance_bench duskharrow_window_bench > /dev/null

library="DuskharrowCompressor_artefacts/Release/VST/Vantrel Studio Duskharrow Compressor.so"
mkdir -p "$logs"
bench="$root/build/tests/bench"
with_window="$root/tests/editor/window/run-with-window-manager.sh"

echo "processing through the VST entry..."
"$bench/vst/duskharrow_vst_bench" --plugin="base=$root/build-base/build/$library" \
    --plugin="this=$root/build/$library" "$@" > "$logs/vst.txt" 2>&1
for tree in base this; do
    dir="$root/build"
    [ "$tree" = base ] && dir="$root/build-base/build"
    echo "instances, $tree build..."
    "$bench/host/duskharrow_instance_bench" "$dir/$library" > "$logs/instances-$tree.txt" 2>&1
    echo "window, $tree build..."
    "$with_window" "$dir/tests/editor/window/duskharrow_window_bench" "$window_seconds" > "$logs/window-$tree.txt" 2>&1
done

# Figures out of the logs: the benchmarks' "= ..." lines, and the window benchmark's lines of
# the window as shipped, or with the given note (small first, then large).
vst() { awk -v tree="$1" -v key="$2" '$1 == "=" && $2 == tree && $3 == key { printf "%.1f", $4 }' "$logs/vst.txt"; }
instances() { awk -v key="$2" -v field="${3:-3}" '$1 == "=" && $2 == key { gsub(/\)/, "", $field); print $field }' "$logs/instances-$1.txt"; }
window() {
    grep -E "^window [0-9]+ x [0-9]+${4:-} +[0-9.]+ cores" "$logs/window-$1.txt" | sed -n "$2p" |
        sed -E "s/^window [0-9]+ x [0-9]+[^0-9]* ([0-9.]+) cores.* ([0-9.]+) frames\/s.*/\\$3/"
}
no_window() { awk '$1 == "no" && $2 == "window" { print $3 }' "$logs/window-$1.txt"; }

row() { printf '%-5s| %-63s| %10s | %10s | %s\n' "$@"; }
echo
row goal figure base this target
row ---- --------------------------------------------------------------- ---------- ---------- ------
for key in system-calls locks; do
    what="system calls"
    [ "$key" = locks ] && what="mutex locks"
    row 1 "$what, processing thread, 1,000 blocks, automatic modes" "$(instances base $key)" "$(instances this $key)" 0
done
row 2 "new instance, 512-sample blocks, ns per stereo frame" "$(vst base new_instance)" "$(vst this new_instance)" "<= 18"
row 2 "  of it the preamp" "$(vst base preamp)" "$(vst this preamp)" "<= 7"
row 3 "compressor path, 512-sample blocks, ns per stereo frame" "$(vst base compressor_path)" "$(vst this compressor_path)" "<= 9"
for road in CompressorPath NewInstance; do
    title="compressor path"
    [ "$road" = NewInstance ] && title="new instance"
    row 4 "$title: per block beyond the per-frame cost, ns" "$(vst base ${road}_per_block)" "$(vst this ${road}_per_block)" "<= 150"
    row 4 "$title: 32-sample block against 512, per frame" "$(vst base ${road}_32_against_512)" "$(vst this ${road}_32_against_512)" "<= 1.3"
done
row 6 "cores outside the audio thread, 16 instances, no window" "$(instances base cores-16)" "$(instances this cores-16)" "<= 0.02"
row 6 "  of it the plug-in's own threads" "$(instances base cores-16 7)" "$(instances this cores-16 7)" ""
row 6 "cores outside the audio thread, 1 instance, no window" "$(instances base cores-1)" "$(instances this cores-1)" ""
row 6 "first instance in a process, ms" "$(instances base first-instance)" "$(instances this first-instance)" "<= 25"
row 6 "first instance in a process, resident MB" "$(instances base first-instance 5)" "$(instances this first-instance 5)" ""
row 6 "threads started by 100 effEditIdle calls, no editor" "$(instances base idle-threads)" "$(instances this idle-threads)" 0
row 7 "no window, cores (window benchmark's process, audio running)" "$(no_window base)" "$(no_window this)" ""
for n in 1 2; do
    size="small"
    [ "$n" = 2 ] && size="large"
    row 7 "window $size, cores (whole process, audio running)" "$(window base $n 1)" "$(window this $n 1)" \
        "$([ "$n" = 1 ] && echo "<= 0.08" || echo "<= 0.10")"
    row 7 "  frames per second it drew" "$(window base $n 2)" "$(window this $n 2)" ""
    row 7 "  minimised, cores" "$(window base $n 1 ', minimised')" "$(window this $n 1 ', minimised')" ""
done
echo
grep '^meter fall' "$logs/window-this.txt" | sed 's/^/this build: /' || true
echo "full output: $logs/"

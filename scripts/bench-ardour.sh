#!/usr/bin/env bash
# What the plug-in costs in Ardour 7 against ZamCompX2 in the same session: a headless session
# (ardour7-lua, the dummy back end playing pink noise at 48 kHz in 512-sample cycles) with one
# stereo track per plug-in, input monitored, each plug-in's own time per cycle as Ardour counts
# it. Tracks: a new instance of the plug-in, the same with its automatic modes off, and
# ZamCompX2 (its VST 2 build, as ours is one). Not run by CI; it needs Debian's ardour and
# zam-plugins packages.
# Usage: scripts/bench-ardour.sh [label=plugin.so ...]   (default: this tree's build)
# Each library runs in a session of its own, as two builds of the plug-in share an ID.
# BENCH_ARDOUR_SECONDS sets the seconds per round (10); three rounds, medians printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${BENCH_ARDOUR_SECONDS:-10}"
zam=/usr/lib/vst/ZamCompX2-vst.so
scanner=/usr/lib/ardour7/ardour-vst-scanner
for needed in "$(command -v ardour7-lua || true)" "$scanner" "$zam"; do
    [ -e "$needed" ] || { echo "missing: ${needed:-ardour7-lua} (packages ardour, zam-plugins)" >&2; exit 77; }
done
[ $# -gt 0 ] || set -- "this=$root/build/DuskharrowCompressor_artefacts/Release/VST/Vantrel Studio Duskharrow Compressor.so"

scratch="$(mktemp -d)"
trap '[ -n "${BENCH_KEEP:-}" ] || rm -rf "$scratch"' EXIT

# One session: three tracks, rounds of clear, wait, read. Prints "stats <track> <avg µs> <min> <max>".
cat > "$scratch/session.lua" << EOF
local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
backend:set_device_name ("Pink Noise")
backend:set_sample_rate (48000)
backend:set_buffer_size (512)
assert (AudioEngine:start (false) == 0)
assert (create_session ("$scratch/session", "bench", 48000))
local function track (name, plugin)
    local t = Session:new_audio_track (2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
    t:monitoring_control():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
    local p = ARDOUR.LuaAPI.new_plugin (Session, plugin, ARDOUR.PluginType.LXVST, "")
    assert (not p:isnil(), plugin)
    assert (t:add_processor_by_index (p, 0, nil, true) == 0)
    return p
end
local tracks = {
    { "new-instance", track ("ours", "Vantrel Studio Duskharrow Compressor") },
    { "automatic-modes-off", track ("ours-modes-off", "Vantrel Studio Duskharrow Compressor") },
    { "ZamCompX2", track ("zam", "ZamCompX2") },
}
for _, index in ipairs ({ 12, 18, 24, 30 }) do
    ARDOUR.LuaAPI.set_processor_param (tracks[2][2], index, 0)
end
ARDOUR.LuaAPI.usleep (2000000)
for round = 1, 3 do
    for _, t in ipairs (tracks) do t[2]:to_insert():clear_stats() end
    ARDOUR.LuaAPI.usleep ($seconds * 1000000)
    for _, t in ipairs (tracks) do
        local ok, s = t[2]:to_insert():get_stats (0, 0, 0, 0)
        if ok then print ("stats", t[1], s[3], s[1], s[2]) end
    end
end
EOF

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-10s %14s %22s %12s   (µs per 512-sample cycle, medians of 3 rounds of %s s)\n' \
    build new-instance automatic-modes-off ZamCompX2 "$seconds"
for given in "$@"; do
    label="${given%%=*}"
    library="${given#*=}"
    # A home of its own: Ardour's configuration and plug-in cache, and the plug-in's files.
    home="$scratch/home-$label"
    mkdir -p "$home" "$scratch/vst-$label"
    cp -p "$library" "$scratch/vst-$label/" # its own time: Ardour trusts a cache only if it is newer
    for plugin in "$scratch/vst-$label/"*.so "$zam"; do
        HOME="$home" LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -q -f "$plugin" > /dev/null 2>&1 || true
    done
    HOME="$home" LXVST_PATH="$scratch/vst-$label:/usr/lib/vst" ardour7-lua "$scratch/session.lua" > "$scratch/out-$label.txt" 2>&1 || true
    rm -rf "$scratch/session"
    figure() { awk -v t="$1" '$1 == "stats" && $2 == t { print $3 }' "$scratch/out-$label.txt" | median; }
    printf '%-10s %14s %22s %12s\n' "$label" "$(figure new-instance)" "$(figure automatic-modes-off)" "$(figure ZamCompX2)"
    grep -q '^stats' "$scratch/out-$label.txt" || tail -5 "$scratch/out-$label.txt" >&2
done

#!/usr/bin/env bash
# The plug-in must load and run on any x86-64 processor: outside the x86-64-v3 build of
# the block kernels (namespace blockKernels::x86V3), its code may hold no instruction of
# AVX, FMA, F16C, BMI, LZCNT or MOVBE. Also checks that the v3 build is there at all.
# Arguments: the binaries or static libraries to read (with their symbols); OBJDUMP names
# another objdump (the cross toolchain's for the Windows build).
set -euo pipefail
objdump="${OBJDUMP:-objdump}"

for binary in "$@"; do "$objdump" -d --no-show-raw-insn -C "$binary"; done | awk '
    /^[0-9a-f]+ <.*>:$/ { fn = $0; next }
    /^ +[0-9a-f]+:\t/ {
        split ($0, parts, "\t")
        mnemonic = parts[2]
        sub (/ .*/, "", mnemonic)
        beyondBaseline = mnemonic ~ /^(v[a-z0-9]+|andn|bextr|blsi|blsmsk|blsr|bzhi|mulx|pdep|pext|rorx|sarx|shlx|shrx|lzcnt|tzcnt|movbe)$/
        if (! beyondBaseline)
            next
        if (fn ~ /blockKernels::x86V3::/) { inV3++; next }
        if (! (fn in reported)) { reported[fn] = 1; print "beyond the baseline: " fn " (" mnemonic ")"; bad++ }
    }
    END {
        if (inV3 == 0) { print "no x86-64-v3 kernels found"; exit 1 }
        if (bad > 0) exit 1
        print inV3 " v3 instructions, all inside the v3 kernels"
    }'

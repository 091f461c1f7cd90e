#pragma once

#include <cstddef>
#include <cstdint>

// The block road's sample loops (KernelBodies.h), built for the x86-64 baseline and, on
// x86-64, once more for x86-64-v3 (AVX2, FMA). One of the two builds is chosen once per
// process from the processor's features; the functions here call through its table, once
// per block, never per sample.
namespace blockKernels
{
struct LimiterSettings
{
    float threshold, thresholdInverse;
    float exponent; // 1 / ratio - 1
    float attack, release;
};

struct LadderSettings
{
    const float* saturation; // the table, one guard point past its end
    const float* saturationSteps; // from each point to the next
    // The table once more, for the x86-64-v3 ladder (KernelBodies.h), in four rows of
    // feedbackTablePoints: the values half a step on and the steps, times the feedback's
    // share of the next table index (scaler drive2 b0^4 feedback gain2), then the values
    // half a step on and the steps. Row
    // position w & (feedbackTablePoints - 1) holds point w + feedbackTableCentre, for w
    // from -feedbackTablePoints / 2 on: the points near the middle are read with indices
    // near 0, which a float holds finest. Beyond the table's points, guards: the end
    // points again, with a step of 0.
    const float* feedbackTable;
    float scaler, offset, lowest, highest;
    float a1, b0, b1, b0Fourth;
    float drive, gain, drive2, gain2;
    float feedback, compensation, outputGain;
};

inline constexpr int feedbackTablePoints = 256, feedbackTableCentre = 64;

// The signals of the detector and the gain computer: what the detector follows, the
// envelope it writes, the dry signal and the compressed one.
struct GainChannels
{
    const float* source0;
    const float* source1;
    float* envelope0;
    float* envelope1;
    const float* dry0;
    const float* dry1;
    float* wet0;
    float* wet1;
};

// Two channels' sums of squares (in double precision) and largest magnitudes.
struct Levels
{
    double sumOfSquares[2];
    float peak[2];
};

struct Table
{
    double (*sumOfSquares) (const float*, int) noexcept;
    float (*absolutePeak) (const float*, int) noexcept;
    void (*levelsStereo) (const float*, const float*, int, Levels&) noexcept;
    bool (*allFinite) (const float*, int) noexcept;
    void (*replaceNonFinite) (float*, int) noexcept;
    void (*detectAndComputeGainStereo) (const GainChannels&, const float*, const float*, int, float, float, float&, float&) noexcept;
    void (*computeGainStereo) (const float*, const float*, const float*, const float*, float*, float*, const float*, const float*, int) noexcept;
    void (*mixStereo) (float*, float*, const float*, const float*, const float*, const float*, int) noexcept;
    void (*linearRamp) (float*, int, float, float, int, float) noexcept;
    void (*limitStereo) (float*, float*, int, const LimiterSettings&, float&, float&) noexcept;
    void (*ladderStereo) (float*, float*, int, const LadderSettings&, float*, float*) noexcept;
};

enum class Build
{
    baseline,
    x86V3
};

// The build that the process runs; chosen on first use, without a lock.
[[nodiscard]] const Table& kernels() noexcept;
[[nodiscard]] Build activeBuild() noexcept;

// True when this processor and its system can run the build.
[[nodiscard]] bool isAvailable (Build build) noexcept;

// Tests only: runs the given build from now on (returns false, and changes nothing, when
// it is not available here).
bool useBuild (Build build) noexcept;
} // namespace blockKernels

#define DUSKHARROW_KERNELS_NAMESPACE blockKernels::baseline
#include "engine/KernelBodies.h"
#undef DUSKHARROW_KERNELS_NAMESPACE

namespace blockKernels
{
// Once per block: these pick the chosen build's loop.
inline double sumOfSquares (const float* x, int n) noexcept { return kernels().sumOfSquares (x, n); }
inline float absolutePeak (const float* x, int n) noexcept { return kernels().absolutePeak (x, n); }
inline void levelsStereo (const float* x0, const float* x1, int n, Levels& levels) noexcept { kernels().levelsStereo (x0, x1, n, levels); }
inline bool allFinite (const float* x, int n) noexcept { return kernels().allFinite (x, n); }
inline void replaceNonFinite (float* x, int n) noexcept { kernels().replaceNonFinite (x, n); }

// The RMS of n samples from their sum of squares.
inline float rmsOf (double sumOfSquares, int n) noexcept
{
    return n > 0 ? (float) __builtin_sqrt (sumOfSquares / n) : 0.0f;
}

inline float rms (const float* x, int n) noexcept
{
    return rmsOf (n > 0 ? sumOfSquares (x, n) : 0.0, n);
}

inline void detectAndComputeGainStereo (const GainChannels& channels, const float* treshold, const float* ratio, int n, float attack, float release, float& state0, float& state1) noexcept
{
    kernels().detectAndComputeGainStereo (channels, treshold, ratio, n, attack, release, state0, state1);
}

inline void computeGainStereo (const float* env0, const float* env1, const float* dry0, const float* dry1, float* wet0, float* wet1, const float* treshold, const float* ratio, int n) noexcept
{
    kernels().computeGainStereo (env0, env1, dry0, dry1, wet0, wet1, treshold, ratio, n);
}

inline void mixStereo (float* x0, float* x1, const float* wet0, const float* wet1, const float* mix, const float* gain, int n) noexcept
{
    kernels().mixStereo (x0, x1, wet0, wet1, mix, gain, n);
}

inline void linearRamp (float* out, int n, float start, float increment, int steps, float target) noexcept
{
    kernels().linearRamp (out, n, start, increment, steps, target);
}

// Runs a stereo loop, loop (left, right, count), on a block's first two channels. A
// block with one channel runs it with a copy of that channel as the second, whose output
// is dropped; the caller keeps the second channel's state. Either pointer may be null.
template <typename StereoLoop>
void runOnChannels (float* left, float* right, int numSamples, StereoLoop&& loop) noexcept
{
    if (left == nullptr || numSamples <= 0)
        return;

    if (right != nullptr)
    {
        loop (left, right, numSamples);
        return;
    }

    constexpr int chunk = 256;
    float copy[chunk];
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int count = numSamples - start < chunk ? numSamples - start : chunk;
        __builtin_memcpy (copy, left + start, sizeof (float) * (std::size_t) count);
        loop (left + start, copy, count);
    }
}

// Scalar conversions, once per block: the baseline build does.
using baseline::decibels;
using baseline::exp10NonPositive;
using baseline::meanRmsToDecibels;
} // namespace blockKernels

// The sample loops of the block road, compiled once per instruction set: BlockKernels.h
// includes them for the x86-64 baseline, KernelsX86V3.cpp once more for x86-64-v3, each
// time into a namespace of its own, so that the linker can never take a function of one
// build for the other's. For the same reason the loops call only compiler builtins and
// never an inline function of a library header, whose single kept copy could come from
// either build.
//
// The loops have no calls and no branches inside, both channels of a frame in one
// iteration, so that the compiler can run them on vectors. The decibel and power
// conversions evaluate in double precision and round once, so they agree with the float
// functions of the maths library to float rounding.
//
// No include guard: the includer defines DUSKHARROW_KERNELS_NAMESPACE each time, after
// <cstdint> and the settings of BlockKernels.h.

#ifndef DUSKHARROW_KERNELS_NAMESPACE
#error "DUSKHARROW_KERNELS_NAMESPACE names the build of the kernels"
#endif

namespace DUSKHARROW_KERNELS_NAMESPACE
{
template <typename To, typename From>
inline To bitCast (From from) noexcept
{
    static_assert (sizeof (To) == sizeof (From));
    To to;
    __builtin_memcpy (&to, &from, sizeof (To));
    return to;
}

// The product as a float of its own: in a recursion, a fused multiply-add would round
// differently in the two builds, and over a slow envelope the differences would add up.
// Vectors of the compiler's own: each operation works lane by lane as on its scalars.
typedef float Floats4 __attribute__ ((vector_size (16)));
typedef double Doubles4 __attribute__ ((vector_size (32)));
typedef std::int32_t Ints4 __attribute__ ((vector_size (16)));

template <typename Value>
inline Value separatelyRounded (Value product) noexcept
{
#if defined(__x86_64__) || defined(_M_X64)
    __asm__ ("" : "+x"(product));
#endif
    return product;
}

// log2 (x) for the bits of a positive normal float.
inline double log2OfBits (std::uint32_t bits) noexcept
{
    // Mantissa in [sqrt 0.5, sqrt 2): halved through its exponent bits, so that no
    // operation depends on a condition and the loop stays vectorisable.
    const auto mantissaBits = (std::int32_t) ((bits & 0x007fffffu) | 0x3f800000u);
    const std::int32_t high = mantissaBits > 0x3fb504f3 ? 1 : 0;
    const auto mantissa = bitCast<float> (mantissaBits - high * 0x00800000);
    const auto exponent = (std::int32_t) (bits >> 23) - 127 + high;

    // log (1 + f) = 2 atanh (s), s = f / (2 + f), |s| < 0.172
    const double f = (double) mantissa - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    // Truncated after z^5 / 11: off by less than 1e-10, far below a float's rounding.
    const double series = 1.0 + z * (1.0 / 3.0 + z * (1.0 / 5.0 + z * (1.0 / 7.0 + z * (1.0 / 9.0 + z * (1.0 / 11.0)))));
    return (double) exponent + 2.0 * s * series * 1.44269504088896340736; // 1 / ln 2
}

// 2^z for |z| < 1000.
inline double exp2Of (double z) noexcept
{
    constexpr double roundingShift = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to an integer
    const double shifted = z + roundingShift;
    const double whole = shifted - roundingShift;
    const double r = (z - whole) * 0.69314718055994530942; // |r| <= ln2 / 2

    const double p =
        1.0
        + r * (1.0 + r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0 + r * (1.0 / 720.0 + r * (1.0 / 5040.0 + r * (1.0 / 40320.0))))))));
    const auto exponentBits = (bitCast<std::uint64_t> (shifted) + 1023u) << 52;
    return p * bitCast<double> (exponentBits);
}

// 20 * log10 (x), floored at -100; -100 for x not above 0. x must not be NaN or
// infinite (the engine replaces such samples before it measures anything).
inline float decibels (float x) noexcept
{
    // At or below 1e-5 the floor applies anyway, so x is lifted to just below it, as an
    // integer maximum on the bits: a float select here would be folded into a branch.
    constexpr std::int32_t tinyBits = 0x3726182d; // 9.9e-6f
    auto signedBits = bitCast<std::int32_t> (x);
    signedBits = signedBits > tinyBits ? signedBits : tinyBits;
    const float level = (float) (6.02059991327962390427 * log2OfBits ((std::uint32_t) signedBits)); // 20 log10 (2)
    return level > -100.0f ? level : -100.0f;
}

// 10^y for y <= 0 (a gain reduction); 0 below -45.5, where a float rounds to 0 anyway.
inline float exp10NonPositive (float y) noexcept
{
    // The clamp works on the bits: for y <= 0 a larger pattern is a larger magnitude.
    constexpr std::uint32_t lowestBits = 0xc2360000u; // -45.5f
    auto bits = bitCast<std::uint32_t> (y);
    bits = bits < lowestBits ? bits : lowestBits;
    return (float) exp2Of ((double) bitCast<float> (bits) * 3.32192809488736234787); // log2 (10)
}

// Sum of squares in double precision; sixteen partial sums, so that the additions of
// whole vectors overlap instead of waiting one for the other. Held in vectors, not in an
// array, so that nothing has to be cleared in memory first: short blocks notice that.
struct SquareSums
{
    Doubles4 part[4] {}; // partial sums 0-3, 4-7, 8-11, 12-15

    void addSixteen (const float* x) noexcept
    {
        for (int q = 0; q < 4; ++q)
        {
            Floats4 v;
            __builtin_memcpy (&v, x + 4 * q, sizeof (v));
            part[q] += __builtin_convertvector (v * v, Doubles4);
        }
    }

    // The samples after the last sixteen go to the first partial sum, one by one.
    void addToFirst (float x) noexcept { part[0][0] += (double) (x * x); }

    // Pairwise: 8 apart, 4 apart, 2 apart, then the first two.
    [[nodiscard]] double total() const noexcept
    {
        const Doubles4 half0 = part[0] + part[2], half1 = part[1] + part[3];
        const Doubles4 quarter = half0 + half1;
        return (quarter[0] + quarter[2]) + (quarter[1] + quarter[3]);
    }
};

inline double sumOfSquares (const float* x, int n) noexcept
{
    SquareSums sums;
    int i = 0;
    for (; i + 16 <= n; i += 16)
        sums.addSixteen (x + i);
    for (; i < n; ++i)
        sums.addToFirst (x[i]);
    return sums.total();
}

inline float rms (const float* x, int n) noexcept
{
    return n > 0 ? (float) __builtin_sqrt (sumOfSquares (x, n) / n) : 0.0f;
}

// sumOfSquares and absolutePeak of two channels in one pass, each sum added up in the
// same order as sumOfSquares adds it.
inline void levelsStereo (const float* __restrict x0, const float* __restrict x1, int n, blockKernels::Levels& levels) noexcept
{
    SquareSums sums0, sums1;
    Ints4 peaks0 {}, peaks1 {};
    const auto peakOf = [] (Ints4 peaks, const float* x) {
        Ints4 bits;
        __builtin_memcpy (&bits, x, sizeof (bits));
        bits &= 0x7fffffff;
        return bits > peaks ? bits : peaks;
    };

    int i = 0;
    for (; i + 16 <= n; i += 16)
    {
        sums0.addSixteen (x0 + i);
        sums1.addSixteen (x1 + i);
        for (int q = 0; q < 16; q += 4)
        {
            peaks0 = peakOf (peaks0, x0 + i + q);
            peaks1 = peakOf (peaks1, x1 + i + q);
        }
    }

    std::int32_t peak0 = 0, peak1 = 0;
    for (int k = 0; k < 4; ++k)
    {
        peak0 = peaks0[k] > peak0 ? peaks0[k] : peak0;
        peak1 = peaks1[k] > peak1 ? peaks1[k] : peak1;
    }
    for (; i < n; ++i)
    {
        sums0.addToFirst (x0[i]);
        sums1.addToFirst (x1[i]);
        const auto magnitude0 = bitCast<std::int32_t> (x0[i]) & 0x7fffffff;
        const auto magnitude1 = bitCast<std::int32_t> (x1[i]) & 0x7fffffff;
        peak0 = magnitude0 > peak0 ? magnitude0 : peak0;
        peak1 = magnitude1 > peak1 ? magnitude1 : peak1;
    }

    levels.sumOfSquares[0] = sums0.total();
    levels.sumOfSquares[1] = sums1.total();
    levels.peak[0] = bitCast<float> (peak0);
    levels.peak[1] = bitCast<float> (peak1);
}

// Largest |x|, as an integer maximum on the bits without the sign (the same order for
// every float but NaN, which wins), so that the loop vectorises.
inline float absolutePeak (const float* x, int n) noexcept
{
    std::int32_t peak = 0;
    for (int i = 0; i < n; ++i)
    {
        const auto magnitude = bitCast<std::int32_t> (x[i]) & 0x7fffffff;
        peak = magnitude > peak ? magnitude : peak;
    }
    return bitCast<float> (peak);
}

// One step of a peak envelope: it rises with the attack coefficient and falls with the
// release one.
inline float followPeak (float y, float in, float attack, float release) noexcept
{
    const float x = __builtin_fabsf (in);
    const float k = x > y ? attack : release;
    return x + separatelyRounded (k * (y - x));
}

// The same step as (1 - k) |in| + k y on both channels at once (lanes 0 and 1), both
// candidates computed before the comparison picks one, on vectors, so that no branch
// guesses: the recursion then waits for a multiply, an add and a blend. Rounded alike in
// both builds.
struct PeakFollower
{
    Floats4 attack, release, attackShare, releaseShare;

    PeakFollower (float attackCoefficient, float releaseCoefficient) noexcept
        : attack (Floats4 {} + attackCoefficient), release (Floats4 {} + releaseCoefficient),
          attackShare (Floats4 {} + (1.0f - attackCoefficient)), releaseShare (Floats4 {} + (1.0f - releaseCoefficient))
    {
    }

    [[nodiscard]] Floats4 step (Floats4 y, float in0, float in1) const noexcept
    {
        const Floats4 x { __builtin_fabsf (in0), __builtin_fabsf (in1), 0.0f, 0.0f };
        const Floats4 rising = separatelyRounded (attackShare * x) + separatelyRounded (attack * y);
        const Floats4 falling = separatelyRounded (releaseShare * x) + separatelyRounded (release * y);
        return x > y ? rising : falling;
    }
};

// min (x, 0) as an integer minimum on the bits (positive patterns are positive floats):
// a float select against 0 would be folded into a branch around the gain's exp.
inline float nonPositive (float x) noexcept
{
    const auto bits = bitCast<std::int32_t> (x);
    return bitCast<float> (bits < 0 ? bits : 0);
}

// Hard-knee gain computer: wet = 10^(min ((1 - 1/ratio) (threshold - level), 0) / 20) * dry.
inline void computeGainStereo (const float* __restrict env0,
                               const float* __restrict env1,
                               const float* __restrict dry0,
                               const float* __restrict dry1,
                               float* __restrict wet0,
                               float* __restrict wet1,
                               const float* __restrict treshold,
                               const float* __restrict ratio,
                               int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float slope = 1.0f - 1.0f / ratio[i];
        const float gr0 = nonPositive (slope * (treshold[i] - decibels (env0[i])));
        const float gr1 = nonPositive (slope * (treshold[i] - decibels (env1[i])));
        wet0[i] = exp10NonPositive (0.05f * gr0) * dry0[i];
        wet1[i] = exp10NonPositive (0.05f * gr1) * dry1[i];
    }
}

// The peak detector and the gain computer in one loop. The detector's recursion runs a
// chunk ahead of the gain computer's vector work on the chunk before, so that the
// processor overlaps the two instead of waiting for each step of the recursion.
inline void detectAndComputeGainStereo (const blockKernels::GainChannels& c,
                                        const float* __restrict treshold,
                                        const float* __restrict ratio,
                                        int n,
                                        float attack,
                                        float release,
                                        float& state0,
                                        float& state1) noexcept
{
    constexpr int chunk = 8;
    const float* __restrict in0 = c.source0;
    const float* __restrict in1 = c.source1;
    float* __restrict env0 = c.envelope0;
    float* __restrict env1 = c.envelope1;
    Floats4 y { state0, state1, 0.0f, 0.0f };

    const PeakFollower follower (attack, release);
    const auto detect = [&] (int from, int to) {
        for (int i = from; i < to; ++i)
        {
            y = follower.step (y, in0[i], in1[i]);
            env0[i] = y[0];
            env1[i] = y[1];
        }
    };

    detect (0, n < chunk ? n : chunk);
    for (int start = 0; start < n; start += chunk)
    {
        const int next = start + chunk;
        detect (next < n ? next : n, next + chunk < n ? next + chunk : n);

        if (next <= n)
            computeGainStereo (env0 + start, env1 + start, c.dry0 + start, c.dry1 + start, c.wet0 + start, c.wet1 + start, treshold + start, ratio + start, chunk);
        else
            computeGainStereo (env0 + start, env1 + start, c.dry0 + start, c.dry1 + start, c.wet0 + start, c.wet1 + start, treshold + start, ratio + start, n - start);
    }

    state0 = y[0];
    state1 = y[1];
}

// x = (1 - m) x + m (gain wet), in place: x is the dry signal on the way in.
inline void mixStereo (float* __restrict x0,
                       float* __restrict x1,
                       const float* __restrict wet0,
                       const float* __restrict wet1,
                       const float* __restrict mix,
                       const float* __restrict gain,
                       int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float m = mix[i];
        x0[i] = (1.0f - m) * x0[i] + m * (gain[i] * wet0[i]);
        x1[i] = (1.0f - m) * x1[i] + m * (gain[i] * wet1[i]);
    }
}

// The values a linear ramp gives one by one: `steps` more steps of `increment` from
// `start`, the last of them landing on `target`, then `target`.
inline void linearRamp (float* __restrict out, int n, float start, float increment, int steps, float target) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = i + 1 < steps ? start + increment * (float) (i + 1) : target;
}

// Zero where a sample is NaN or infinite. Rare, so it may branch.
inline void replaceNonFinite (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        if (! __builtin_isfinite (x[i]))
            x[i] = 0.0f;
}

// True when every sample is finite (an all-ones exponent marks NaN and infinities).
inline bool allFinite (const float* x, int n) noexcept
{
    std::uint32_t nonFinite = 0;
    for (int i = 0; i < n; ++i)
        nonFinite |= (bitCast<std::uint32_t> (x[i]) & 0x7f800000u) == 0x7f800000u ? 1u : 0u;
    return nonFinite == 0;
}

// 20 log10 (m) of a mean RMS, floored at -100; -100 when m is not above 0.
inline float meanRmsToDecibels (float m) noexcept
{
    if (! (m > 0.0f))
        return -100.0f;
    const float level = 20.0f * __builtin_log10f (m);
    return level > -100.0f ? level : -100.0f;
}

// The peak limiter on both channels, in chunks: first the envelope (a recursion, one
// sample after the other), then, only where some envelope reached the threshold, the
// gain (env / threshold)^(1/ratio - 1) on vectors. Below the threshold the gain is 1 and
// the sample stays as it is.
inline void limitStereo (float* __restrict x0,
                         float* __restrict x1,
                         int n,
                         const blockKernels::LimiterSettings& settings,
                         float& state0,
                         float& state1) noexcept
{
    constexpr int chunk = 64;
    float env0[chunk], env1[chunk];
    const float threshold = settings.threshold, attack = settings.attack, release = settings.release;
    const double exponent = (double) settings.exponent;
    float y0 = state0, y1 = state1;

    for (int start = 0; start < n; start += chunk)
    {
        const int count = n - start < chunk ? n - start : chunk;
        float* const a = x0 + start;
        float* const b = x1 + start;

        float highest = 0.0f;
        for (int i = 0; i < count; ++i)
        {
            env0[i] = y0 = followPeak (y0, a[i], attack, release);
            env1[i] = y1 = followPeak (y1, b[i], attack, release);
            const float louder = y0 > y1 ? y0 : y1;
            highest = louder > highest ? louder : highest;
        }

        if (! (highest >= threshold))
            continue;

        for (int i = 0; i < count; ++i)
        {
            const float v0 = env0[i] * settings.thresholdInverse;
            const float v1 = env1[i] * settings.thresholdInverse;
            // Lanes below the threshold compute on whatever they hold and are then dropped.
            const float g0 = (float) exp2Of (exponent * log2OfBits (bitCast<std::uint32_t> (v0) & 0x7fffffffu));
            const float g1 = (float) exp2Of (exponent * log2OfBits (bitCast<std::uint32_t> (v1) & 0x7fffffffu));
            a[i] = (env0[i] < threshold ? 1.0f : g0) * a[i];
            b[i] = (env1[i] < threshold ? 1.0f : g1) * b[i];
        }
    }

    state0 = y0;
    state1 = y1;
}

// The saturation table of the ladder, read with linear interpolation between its points.
inline float saturate (const blockKernels::LadderSettings& s, float x) noexcept
{
    // As a clamp of the framework, but a NaN lands on the table too, never beside it.
    x = x > s.lowest ? x : s.lowest;
    x = x < s.highest ? x : s.highest;
    const float index = s.scaler * x + s.offset;
    const auto whole = (std::int32_t) index;
    const float fraction = index - (float) whole;
    return s.saturation[whole] + fraction * s.saturationSteps[whole];
}

#ifndef DUSKHARROW_KERNELS_SHORT_LADDER
// One step of the 12 dB ladder low-pass for one channel with its five states.
inline float ladderStep (const blockKernels::LadderSettings& s, float in, float* __restrict state) noexcept
{
    const float dx = s.gain * saturate (s, s.drive * in);
    const float a = dx + s.feedback * (s.gain2 * saturate (s, s.drive2 * state[4]) - dx * s.compensation);
    const float b = s.b1 * state[0] + s.a1 * state[1] + s.b0 * a;
    const float c = s.b1 * state[1] + s.a1 * state[2] + s.b0 * b;
    const float d = s.b1 * state[2] + s.a1 * state[3] + s.b0 * c;
    const float e = s.b1 * state[3] + s.a1 * state[4] + s.b0 * d;
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
    state[4] = e;
    return c * s.outputGain;
}

// Both channels in one loop: each is a recursion, and two of them overlap.
inline void ladderStereo (float* __restrict x0,
                          float* __restrict x1,
                          int n,
                          const blockKernels::LadderSettings& settings,
                          float* __restrict state0,
                          float* __restrict state1) noexcept
{
    float s0[5], s1[5];
    for (int k = 0; k < 5; ++k)
    {
        s0[k] = state0[k];
        s1[k] = state1[k];
    }

    for (int i = 0; i < n; ++i)
    {
        x0[i] = ladderStep (settings, x0[i], s0);
        x1[i] = ladderStep (settings, x1[i], s1);
    }

    for (int k = 0; k < 5; ++k)
    {
        state0[k] = s0[k];
        state1[k] = s1[k];
    }
}
#else
// The same ladder, the same sums rounded differently (this build fuses multiplies and
// adds anyway), arranged so that one sample's feedback reaches the next with as little
// as possible in between. The four stages are linear: each new state is a sum of the old
// states plus a power of b0 times the first stage's output, and all of it but that one
// product waits for nothing of this sample. What the next sample's feedback reads is the
// table index of the last state; the part of it that this sample's feedback brings comes
// straight from a copy of the table scaled for it. The recursion is then a table read, a
// multiply-add and an add. Both channels run side by side in one vector (lanes 0 and 1;
// 2 and 3 carry numbers nobody reads).
typedef float LadderLanes __attribute__ ((vector_size (16)));
typedef std::int32_t LadderIndices __attribute__ ((vector_size (16)));

inline LadderLanes splat (float x) noexcept
{
    return LadderLanes { x, x, x, x };
}

// Where an index reads the table. The index runs half a point low, so that rounding it to
// the nearest integer (the processor's rounding) gives the whole part, without a floor;
// at a tie either neighbour gives the same value. An index of the input is clamped first
// (maxps and minps answer their second operand where the first is NaN: a NaN lands on a
// guard). The feedback's index is clamped on its whole part only, sooner than a float
// clamp; a recursion whose states cannot leave the guards takes the whole part modulo the
// table's size, sooner still, only to keep every read inside the table.
enum class IndexLimit
{
    clampInput,
    clampWhole,
    wrapWhole
};

template <IndexLimit limit>
struct TableRead
{
    LadderIndices whole;
    LadderLanes fraction;

    explicit TableRead (LadderLanes lowIndex) noexcept
    {
        constexpr int half = blockKernels::feedbackTablePoints / 2;
        if constexpr (limit == IndexLimit::clampInput)
            lowIndex = __builtin_ia32_minps (__builtin_ia32_maxps (lowIndex, splat ((float) -half)), splat ((float) (half - 1)));

        // The distance from the nearest point, from -0.5 to 0.5 (exact): the rows hold each
        // point's value half a step on, so that no add of a half waits in the recursion.
        // Rounded in the processor's rounding, as the conversion of the whole part is.
        fraction = lowIndex - __builtin_ia32_roundps (lowIndex, 0x0c);
        whole = __builtin_ia32_cvtps2dq (lowIndex);
        if constexpr (limit == IndexLimit::clampWhole)
        {
            const LadderIndices first = LadderIndices {} - half, last = LadderIndices {} + (half - 1);
            whole = whole > first ? whole : first;
            whole = whole < last ? whole : last;
        }
        whole &= blockKernels::feedbackTablePoints - 1;
    }

    // value + fraction * step at each channel's point, from a row of values and one of steps.
    [[nodiscard]] LadderLanes from (const float* __restrict values, const float* __restrict steps) const noexcept
    {
        const auto left = (std::size_t) (std::uint32_t) whole[0], right = (std::size_t) (std::uint32_t) whole[1];
        // Lanes 2 and 3 keep the fraction's, bounded numbers that nothing reads: inserting
        // into a register that is there anyway costs less than clearing one first.
        LadderLanes value = fraction, step = fraction;
        value[0] = values[left];
        value[1] = values[right];
        step[0] = steps[left];
        step[1] = steps[right];
        return value + fraction * step;
    }
};

template <IndexLimit feedbackLimit>
inline void ladderLoop (float* __restrict x0,
                        float* __restrict x1,
                        int n,
                        const blockKernels::LadderSettings& s,
                        float* __restrict state0,
                        float* __restrict state1) noexcept
{
    const float* __restrict rows = s.feedbackTable;
    constexpr int points = blockKernels::feedbackTablePoints;
    const float* __restrict scaledValues = rows;
    const float* __restrict scaledSteps = rows + points;
    const float* __restrict values = rows + 2 * points;
    const float* __restrict steps = rows + 3 * points;

    const float b02 = s.b0 * s.b0, b03 = b02 * s.b0;
    const LadderLanes b1 = splat (s.b1), a1 = splat (s.a1);
    const LadderLanes p1 = splat (s.b0), p2 = splat (b02), p3 = splat (b03), p4 = splat (s.b0Fourth);

    // The next feedback index: the last stage's new value in table units, from the old
    // states, the dry input's share and, last, the feedback's share through its table.
    // From the old states straight, without the stages in between: stage r + 1 takes
    // a1 of its own old state, h = b1 + b0 a1 of the one before, and each further one
    // back once more times b0 (the first with b1 in place of h).
    const float h = s.b1 + s.b0 * s.a1;
    const float indexScale = s.scaler * s.drive2;
    const float dryShare = s.gain * (1.0f - s.feedback * s.compensation);
    const LadderLanes n0 = splat (indexScale * b03 * s.b1), n1 = splat (indexScale * b02 * h), n2 = splat (indexScale * s.b0 * h);
    const LadderLanes n3 = splat (indexScale * h), n4 = splat (indexScale * s.a1);
    const LadderLanes nextFromDry = splat (indexScale * s.b0Fourth * dryShare);
    // Table points from the centre point, half a point low (see TableRead).
    const LadderLanes offset = splat (s.offset - (float) blockKernels::feedbackTableCentre - 0.5f);
    const LadderLanes inputScale = splat (s.scaler * s.drive), dry = splat (dryShare);
    const LadderLanes feedbackGain = splat (s.feedback * s.gain2), outputGain = splat (s.outputGain);

    LadderLanes s0 { state0[0], state1[0], 0.0f, 0.0f }, s1 { state0[1], state1[1], 0.0f, 0.0f };
    LadderLanes s2 { state0[2], state1[2], 0.0f, 0.0f }, s3 { state0[3], state1[3], 0.0f, 0.0f };
    LadderLanes s4 { state0[4], state1[4], 0.0f, 0.0f };
    LadderLanes index = splat (indexScale) * s4 + offset;

    for (int i = 0; i < n; ++i)
    {
        const LadderLanes input { x0[i], x1[i], 0.0f, 0.0f };
        const LadderLanes saturatedInput = TableRead<IndexLimit::clampInput> (inputScale * input + offset).from (values, steps);

        const TableRead<feedbackLimit> feedback (index);
        const LadderLanes fed = feedback.from (values, steps);
        const LadderLanes fedShare = feedback.from (scaledValues, scaledSteps);

        // Sums in pairs, so that no sum waits for a long line of others.
        const LadderLanes rest = ((n0 * s0 + n1 * s1) + (n2 * s2 + n3 * s3)) + (n4 * s4 + (nextFromDry * saturatedInput + offset));
        // The stages' own recursion, one stage from the one before: these can wait longer.
        const LadderLanes old1 = b1 * s0 + a1 * s1;
        const LadderLanes old2 = (b1 * s1 + a1 * s2) + p1 * old1;
        const LadderLanes old3 = (b1 * s2 + a1 * s3) + p1 * old2;
        const LadderLanes old4 = (b1 * s3 + a1 * s4) + p1 * old3;

        s0 = feedbackGain * fed + dry * saturatedInput;
        s1 = old1 + p1 * s0;
        s2 = old2 + p2 * s0;
        s3 = old3 + p3 * s0;
        s4 = old4 + p4 * s0;
        index = rest + fedShare;

        const LadderLanes out = s2 * outputGain;
        x0[i] = out[0];
        x1[i] = out[1];
    }

    const LadderLanes states[5] { s0, s1, s2, s3, s4 };
    for (int k = 0; k < 5; ++k)
    {
        state0[k] = states[k][0];
        state1[k] = states[k][1];
    }
}

inline void ladderStereo (float* __restrict x0,
                          float* __restrict x1,
                          int n,
                          const blockKernels::LadderSettings& s,
                          float* __restrict state0,
                          float* __restrict state1) noexcept
{
    // Each stage is a weighted mean (b0 + b1 + a1 = 1, none negative) of values no larger
    // than the first stage's input, whose saturations are at most 1: no state outgrows the
    // larger of that bound and where the states start. While that keeps the feedback's
    // index on the guards, the index needs no clamp.
    float largest = __builtin_fabsf (s.gain * (1.0f - s.feedback * s.compensation)) + __builtin_fabsf (s.feedback * s.gain2);
    for (int k = 0; k < 5; ++k)
    {
        const float state = __builtin_fabsf (state0[k]) > __builtin_fabsf (state1[k]) ? __builtin_fabsf (state0[k]) : __builtin_fabsf (state1[k]);
        largest = state > largest ? state : largest;
    }
    const float reach = largest * __builtin_fabsf (s.scaler * s.drive2); // in table points from its middle
    const bool meanStages = s.a1 >= 0.0f && s.a1 <= 1.0f; // b0 and b1 are (1 - a1) times positive constants
    const bool staysOnTable = meanStages && reach < (float) (blockKernels::feedbackTablePoints / 2 - 2); // false for NaN

    if (staysOnTable)
        ladderLoop<IndexLimit::wrapWhole> (x0, x1, n, s, state0, state1);
    else
        ladderLoop<IndexLimit::clampWhole> (x0, x1, n, s, state0, state1);
}
#endif

// The kernels of this build, for the table that the engine calls through.
inline constexpr blockKernels::Table table {
    &sumOfSquares, &absolutePeak, &levelsStereo, &allFinite,    &replaceNonFinite, &detectAndComputeGainStereo,
    &computeGainStereo, &mixStereo, &linearRamp, &limitStereo, &ladderStereo,
};
} // namespace DUSKHARROW_KERNELS_NAMESPACE

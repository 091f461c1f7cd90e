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
inline float separatelyRounded (float product) noexcept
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
    const double series = 1.0 + z * (1.0 / 3.0 + z * (1.0 / 5.0 + z * (1.0 / 7.0 + z * (1.0 / 9.0 + z / 11.0))));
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
        + r * (1.0 + r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0 + r * (1.0 / 720.0 + r * (1.0 / 5040.0 + r / 40320.0)))))));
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
// whole vectors overlap instead of waiting one for the other.
inline double sumOfSquares (const float* x, int n) noexcept
{
    constexpr int lanes = 16;
    double partial[lanes] {};
    int i = 0;
    for (; i + lanes <= n; i += lanes)
        for (int k = 0; k < lanes; ++k)
            partial[k] += (double) (x[i + k] * x[i + k]);
    for (; i < n; ++i)
        partial[0] += (double) (x[i] * x[i]);

    for (int width = lanes / 2; width > 0; width /= 2)
        for (int k = 0; k < width; ++k)
            partial[k] += partial[k + width];
    return partial[0];
}

inline float rms (const float* x, int n) noexcept
{
    return n > 0 ? (float) __builtin_sqrt (sumOfSquares (x, n) / n) : 0.0f;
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
    float y0 = state0, y1 = state1;

    const auto detect = [&] (int from, int to) {
        for (int i = from; i < to; ++i)
        {
            env0[i] = y0 = followPeak (y0, in0[i], attack, release);
            env1[i] = y1 = followPeak (y1, in1[i], attack, release);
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

    state0 = y0;
    state1 = y1;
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
#ifdef DUSKHARROW_KERNELS_ROUND_TO_INTEGER
    const float fraction = index - __builtin_floorf (index); // the same for index >= 0, and sooner
#else
    const float fraction = index - (float) whole;
#endif
    return s.saturation[whole] + fraction * s.saturationSteps[whole];
}

// One step of the 12 dB ladder low-pass for one channel with its five states.
inline float ladderStep (const blockKernels::LadderSettings& s, float in, float* __restrict state) noexcept
{
    const float dx = s.gain * saturate (s, s.drive * in);
    const float a = dx + s.feedback * (s.gain2 * saturate (s, s.drive2 * state[4]) - dx * s.compensation);
    const float b = s.b1 * state[0] + s.a1 * state[1] + s.b0 * a;
    const float c = s.b1 * state[1] + s.a1 * state[2] + s.b0 * b;
    const float d = s.b1 * state[2] + s.a1 * state[3] + s.b0 * c;
#ifdef DUSKHARROW_KERNELS_SHORT_LADDER
    // The last stage straight from a, b0^4 a plus what the states give, so that the next
    // sample's feedback need not wait for four stages in a row. The same sum, rounded
    // differently: this build fuses multiplies and adds anyway.
    const float pb = s.b1 * state[0] + s.a1 * state[1];
    const float pc = s.b1 * state[1] + s.a1 * state[2];
    const float pd = s.b1 * state[2] + s.a1 * state[3];
    const float pe = s.b1 * state[3] + s.a1 * state[4];
    const float e = pe + s.b0 * (pd + s.b0 * (pc + s.b0 * pb)) + s.b0Fourth * a;
    (void) d;
#else
    const float e = s.b1 * state[3] + s.a1 * state[4] + s.b0 * d;
#endif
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

// The kernels of this build, for the table that the engine calls through.
inline constexpr blockKernels::Table table {
    &sumOfSquares,     &absolutePeak, &allFinite,  &replaceNonFinite, &detectAndComputeGainStereo, &computeGainStereo,
    &mixStereo,        &linearRamp,   &limitStereo, &ladderStereo,
};
} // namespace DUSKHARROW_KERNELS_NAMESPACE

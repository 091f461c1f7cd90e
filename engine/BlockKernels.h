#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Sample loops of the compressor, written so that the compiler can run them on vectors:
// no calls, no branches inside, both channels of a frame in one iteration. The decibel
// conversions evaluate in double precision and round once, so they agree with
// 20 * log10f (x) and powf (10, y) to float rounding.
namespace blockKernels
{
template <typename To, typename From>
inline To bitCast (From from) noexcept
{
    static_assert (sizeof (To) == sizeof (From));
    To to;
    std::memcpy (&to, &from, sizeof (To));
    return to;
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
    const auto bits = (std::uint32_t) signedBits;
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
    const double series =
        1.0 + z * (1.0 / 3.0 + z * (1.0 / 5.0 + z * (1.0 / 7.0 + z * (1.0 / 9.0 + z * (1.0 / 11.0 + z / 13.0)))));
    const double log10Value = (double) exponent * 0.30102999566398119521 + 2.0 * s * series * 0.43429448190325182765;
    const float level = (float) (20.0 * log10Value);
    return level > -100.0f ? level : -100.0f;
}

// 10^y for y <= 0 (a gain reduction); 0 below -45.5, where a float rounds to 0 anyway.
inline float exp10NonPositive (float y) noexcept
{
    // The clamp works on the bits: for y <= 0 a larger pattern is a larger magnitude.
    constexpr std::uint32_t lowestBits = 0xc2360000u; // -45.5f
    auto bits = bitCast<std::uint32_t> (y);
    bits = bits < lowestBits ? bits : lowestBits;
    const double z = (double) bitCast<float> (bits) * 3.32192809488736234787; // log2 (10)
    constexpr double roundingShift = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to an integer
    const double shifted = z + roundingShift;
    const double whole = shifted - roundingShift;
    const double r = (z - whole) * 0.69314718055994530942; // |r| <= ln2 / 2

    const double p =
        1.0
        + r * (1.0 + r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0 + r * (1.0 / 720.0 + r * (1.0 / 5040.0 + r / 40320.0)))))));
    const auto exponentBits = (bitCast<std::uint64_t> (shifted) + 1023u) << 52;
    return (float) (p * bitCast<double> (exponentBits));
}

// Sum of squares in double precision; four partial sums so the additions can overlap.
inline double sumOfSquares (const float* x, int n) noexcept
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        s0 += (double) (x[i] * x[i]);
        s1 += (double) (x[i + 1] * x[i + 1]);
        s2 += (double) (x[i + 2] * x[i + 2]);
        s3 += (double) (x[i + 3] * x[i + 3]);
    }
    for (; i < n; ++i)
        s0 += (double) (x[i] * x[i]);
    return (s0 + s1) + (s2 + s3);
}

inline float rms (const float* x, int n) noexcept
{
    return n > 0 ? (float) std::sqrt (sumOfSquares (x, n) / n) : 0.0f;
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

// Peak envelope of both channels: rises with the attack coefficient, falls with the release one.
inline void detectStereo (const float* __restrict in0,
                          const float* __restrict in1,
                          float* __restrict env0,
                          float* __restrict env1,
                          int n,
                          float attack,
                          float release,
                          float& state0,
                          float& state1) noexcept
{
    float y0 = state0, y1 = state1;
    for (int i = 0; i < n; ++i)
    {
        const float x0 = std::fabs (in0[i]);
        const float x1 = std::fabs (in1[i]);
        const float k0 = x0 > y0 ? attack : release;
        const float k1 = x1 > y1 ? attack : release;
        y0 = x0 + k0 * (y0 - x0);
        y1 = x1 + k1 * (y1 - x1);
        env0[i] = y0;
        env1[i] = y1;
    }
    state0 = y0;
    state1 = y1;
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

// Zero where a sample is NaN or infinite. Rare, so it may branch.
inline void replaceNonFinite (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        if (! std::isfinite (x[i]))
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
    const float level = 20.0f * std::log10 (m);
    return level > -100.0f ? level : -100.0f;
}
} // namespace blockKernels

#pragma once

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace benchMusic
{
constexpr double sampleRate = 48000.0;

// Something like a mix, two channels of `samples` each: a decaying kick every half
// second, noise hats, a bass line whose level swells, different on the two channels.
inline std::array<std::vector<float>, 2> make (int samples)
{
    std::array<std::vector<float>, 2> music { std::vector<float> ((size_t) samples), std::vector<float> ((size_t) samples) };
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    const double twoPi = 6.283185307179586476925;

    for (int i = 0; i < samples; ++i)
    {
        const double t = i / sampleRate;
        const double beat = std::fmod (t, 0.5);
        const double kick = std::exp (-beat * 18.0) * std::sin (twoPi * (50.0 + 80.0 * std::exp (-beat * 30.0)) * beat);
        const double hat = std::fmod (t, 0.125) < 0.02 ? 0.15 * std::exp (-std::fmod (t, 0.125) * 200.0) : 0.0;
        const double bass = (0.1 + 0.25 * (0.5 + 0.5 * std::sin (twoPi * 0.3 * t))) * std::sin (twoPi * 82.4 * t);
        music[0][(size_t) i] = (float) (0.8 * kick + bass + hat * noise (random));
        music[1][(size_t) i] = (float) (0.7 * kick + 0.8 * bass + hat * noise (random));
    }
    return music;
}
} // namespace benchMusic

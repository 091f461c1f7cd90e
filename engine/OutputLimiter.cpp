/*
 * Turns settings in decibels and milliseconds into the values the block kernel reads, recomputing
 * them all in each setter so that the setters may come in any order, while the envelopes run on
 * across blocks until a reset or a rate change clears them.
 */
#include "engine/OutputLimiter.h"

OutputLimiter::OutputLimiter()
{
    update();
}

void OutputLimiter::setThreshold (float newThresholdDb) noexcept
{
    thresholdDb = newThresholdDb;
    update();
}

void OutputLimiter::setRatio (float newRatio) noexcept
{
    ratio = newRatio;
    update();
}

void OutputLimiter::setAttack (float newAttackMs) noexcept
{
    attackMs = newAttackMs;
    update();
}

void OutputLimiter::setRelease (float newReleaseMs) noexcept
{
    releaseMs = newReleaseMs;
    update();
}

void OutputLimiter::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    setSampleRate (spec.sampleRate);
}

void OutputLimiter::setSampleRate (double sampleRate) noexcept
{
    // A rate that is zero, negative or not finite keeps the previous factor, yet the envelopes are
    // still cleared.
    if (sampleRate > 0.0 && std::isfinite (sampleRate))
        expFactor = -2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate;
    update();
    reset();
}

void OutputLimiter::reset() noexcept
{
    envelope.fill (0.0f);
}

float OutputLimiter::coefficient (float timeMs) const noexcept
{
    // Under a microsecond the coefficient is 0, which also avoids dividing by a time of 0.
    return timeMs < 1.0e-3f ? 0.0f : (float) std::exp (expFactor / (double) timeMs);
}

void OutputLimiter::update() noexcept
{
    settings.threshold = juce::Decibels::decibelsToGain (thresholdDb, -200.0f);
    settings.thresholdInverse = 1.0f / settings.threshold;
    // Ratio 4 gives 0.25 - 1 = -0.75; ratio 1 gives 0 and so a gain of 1.
    settings.exponent = 1.0f / ratio - 1.0f;
    settings.attack = coefficient (attackMs);
    settings.release = coefficient (releaseMs);
}

void OutputLimiter::processChannels (float* left, float* right, int numSamples) noexcept
{
    // Without a right channel the second envelope is put back afterwards, whatever the kernel run
    // left in it.
    const float kept = envelope[1];
    blockKernels::runOnChannels (left, right, numSamples, [this] (float* a, float* b, int count) {
        blockKernels::kernels().limitStereo (a, b, count, settings, envelope[0], envelope[1]);
    });
    if (right == nullptr)
        envelope[1] = kept;
}

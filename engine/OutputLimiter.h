#pragma once

#include "engine/BlockKernels.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

// The limiter stage: the peak compressor of juce::dsp::Compressor (a ballistics envelope
// of |x| per channel; gain 1 below the threshold, else (env / threshold)^(1/ratio - 1)),
// with the same settings and formulas, on the first two channels, run by the block
// kernels.
class OutputLimiter
{
public:
    OutputLimiter();

    void setThreshold (float thresholdDb) noexcept;
    void setRatio (float ratio) noexcept;
    void setAttack (float attackMs) noexcept;
    void setRelease (float releaseMs) noexcept;

    // New rate, envelopes cleared.
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void setSampleRate (double sampleRate) noexcept;
    void reset() noexcept;

    template <typename ProcessContext>
    void process (const ProcessContext& context) noexcept
    {
        auto& block = context.getOutputBlock();
        processChannels (block.getNumChannels() > 0 ? block.getChannelPointer (0) : nullptr,
                         block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr,
                         (int) block.getNumSamples());
    }

    // Audio thread: either pointer may be null for a channel that the block lacks.
    void processChannels (float* left, float* right, int numSamples) noexcept;

private:
    void update() noexcept;
    [[nodiscard]] float coefficient (float timeMs) const noexcept;

    float thresholdDb = 0.0f, ratio = 1.0f, attackMs = 1.0f, releaseMs = 100.0f;
    double expFactor = -0.142; // as juce::dsp::BallisticsFilter before it is prepared
    blockKernels::LimiterSettings settings {};
    std::array<float, 2> envelope { 0.0f, 0.0f };
};

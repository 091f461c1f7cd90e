#pragma once

#include "engine/BlockKernels.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

// The preamp stage: the 12 dB-per-octave low-pass of juce::dsp::LadderFilter (its
// saturation table, drive, resonance feedback and output gain, with the same formulas)
// on the first two channels, run by the block kernels. Settings take effect at once: the
// preamp's never change while it plays.
class PreampFilter
{
public:
    PreampFilter();

    void setCutoffFrequencyHz (float cutoffHz) noexcept;
    void setResonance (float resonance) noexcept;
    void setDrive (float drive) noexcept;

    // New rate, states cleared.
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
    void updateFeedbackTable() noexcept;

    static constexpr int tablePoints = 128;
    std::array<float, tablePoints + 1> saturation {}, saturationSteps {};
    std::array<float, 4 * blockKernels::feedbackTablePoints> feedbackTable {};

    float sampleRate = 1000.0f; // as the framework's filter before it is prepared
    float cutoffHz = 200.0f, resonance = 0.0f, drive = 1.2f;
    blockKernels::LadderSettings settings {};
    std::array<float, 5> state0 {}, state1 {};
};

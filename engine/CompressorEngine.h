#pragma once

#include "engine/ParameterSet.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

// Placeholder until the engine lands: keeps the interface the processor relies on.
class CompressorEngine
{
public:
    CompressorEngine (const ParameterList& parameters,
                      float* tresholdVal,
                      float* ratioVal,
                      float* attackVal,
                      float* releaseVal);

    void setSampleRate (double sampleRate);
    void setBlockSize (int blockSize);
    void process (juce::AudioBuffer<float>& mainBus, juce::AudioBuffer<float>& sideChainBus) noexcept;

    juce::dsp::BallisticsFilter<float> detector;

    // While false the automatic modes neither write nor restore parameters.
    std::atomic<bool> autoModesEnabled { true };

private:
    const ParameterList& parameterList;
    float* tresholdVal;
    float* ratioVal;
    float* attackVal;
    float* releaseVal;
};

#pragma once

#include "engine/ParameterSet.h"

#include <juce_dsp/juce_dsp.h>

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

private:
    const ParameterList& parameterList;
    float* tresholdVal;
    float* ratioVal;
    float* attackVal;
    float* releaseVal;
};

#include "engine/CompressorEngine.h"

CompressorEngine::CompressorEngine (const ParameterList& parameters,
                                    float* tresholdValIn,
                                    float* ratioValIn,
                                    float* attackValIn,
                                    float* releaseValIn)
    : parameterList (parameters),
      tresholdVal (tresholdValIn),
      ratioVal (ratioValIn),
      attackVal (attackValIn),
      releaseVal (releaseValIn)
{
}

void CompressorEngine::setSampleRate (double) {}
void CompressorEngine::setBlockSize (int) {}
void CompressorEngine::process (juce::AudioBuffer<float>&, juce::AudioBuffer<float>&) noexcept {}

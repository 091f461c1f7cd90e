#pragma once

#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

// Runs blocks of a sine through the processor, as a host's audio thread does; the block
// processing feeds the display.
class BlockFeeder
{
public:
    BlockFeeder (VantrelCompressorAudioProcessor& processorToFeed, double sampleRate, int blockSize)
        : processor (processorToFeed),
          buffer (2, blockSize),
          phaseStep (2.0 * juce::MathConstants<double>::pi * 220.0 / sampleRate)
    {
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Audio thread.
    void runBlock (float amplitude)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto sample = amplitude * (float) std::sin (phase);
            phase += phaseStep;
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                buffer.setSample (channel, i, sample);
        }

        processor.processBlock (buffer, midi);
    }

private:
    VantrelCompressorAudioProcessor& processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    double phase = 0.0;
    const double phaseStep;
};

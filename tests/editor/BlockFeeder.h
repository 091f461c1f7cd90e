#pragma once

#include "editor/VantrelDbViewerComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <utility>

// Runs blocks of a sine through the processor, as a host's audio thread does. Where the
// block processing does not feed the display itself, the feeder makes the display's
// pushes in its place, so that the display always has a writer on this thread.
class BlockFeeder
{
public:
    BlockFeeder (VantrelCompressorAudioProcessor& processorToFeed, double sampleRate, int blockSize)
        : processor (processorToFeed),
          display (*processorToFeed.getDbViewer()),
          buffer (2, blockSize),
          phaseStep (2.0 * juce::MathConstants<double>::pi * 220.0 / sampleRate)
    {
        processor.prepareToPlay (sampleRate, blockSize);

        const auto& record = *display.inputHistory[0];
        const auto before = std::make_pair (record.getNextSample(), record.getSubSample());
        runBlock (0.5f);
        processorFeedsDisplay = before != std::make_pair (record.getNextSample(), record.getSubSample());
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

        if (processorFeedsDisplay)
        {
            processor.processBlock (buffer, midi);
            return;
        }

        const auto& parameters = processor.getParameterList();
        const auto n = buffer.getNumSamples();
        const auto treshold = parameters[Treshold]->convertFrom0to1 (parameters[Treshold]->getValue());
        const std::pair<juce::OwnedArray<VantrelDbViewerComponent::ChannelInfo>*, float> normalised[] {
            { &display.ratioHistory, parameters[Ratio]->getValue() },
            { &display.attackHistory, parameters[Attack]->getValue() },
            { &display.releaseHistory, parameters[Release]->getValue() },
        };
        for (int i = 0; i < n; ++i)
            display.tresholdHistory[0]->pushSample (treshold);
        for (const auto& [list, value] : normalised)
            for (int i = 0; i < n; ++i)
                (*list)[0]->pushSample (value);

        display.pushInputBuffer (buffer);
        processor.processBlock (buffer, midi);
        display.pushOutputBuffer (buffer);
    }

    [[nodiscard]] bool doesProcessorFeedDisplay() const noexcept { return processorFeedsDisplay; }

private:
    VantrelCompressorAudioProcessor& processor;
    VantrelDbViewerComponent& display;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    double phase = 0.0;
    const double phaseStep;
    bool processorFeedsDisplay = true;
};

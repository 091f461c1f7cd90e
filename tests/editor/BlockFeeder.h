#pragma once

#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <utility>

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

// A host's audio thread: runs blocks through the processor on a thread of its own until it
// is destroyed. With a speed-up above 0 the blocks are paced against the wall clock at that
// many times real time; with 0 they run as fast as they can. levelOf gives each block's
// amplitude from its number.
class LiveAudio
{
public:
    LiveAudio (VantrelCompressorAudioProcessor& processor,
               double rate,
               int samplesPerBlock,
               double speedUp,
               std::function<float (long)> levelOfBlock = [] (long) { return 0.7f; })
        : feeder (processor, rate, samplesPerBlock),
          levelOf (std::move (levelOfBlock)),
          blockSeconds (speedUp > 0.0 ? samplesPerBlock / rate / speedUp : 0.0),
          thread ([this] { run(); })
    {
    }

    ~LiveAudio() { stop(); }

    // Returns once the last block has run.
    void stop()
    {
        running.store (false);
        if (thread.joinable())
            thread.join();
    }

    [[nodiscard]] int blocksRun() const noexcept { return blocks.load(); }

    LiveAudio (const LiveAudio&) = delete;
    LiveAudio& operator= (const LiveAudio&) = delete;

private:
    void run()
    {
        const auto start = std::chrono::steady_clock::now();

        for (long n = 0; running.load(); ++n)
        {
            feeder.runBlock (levelOf (n));
            blocks.fetch_add (1);

            if (blockSeconds > 0.0)
                std::this_thread::sleep_until (start + std::chrono::duration<double> ((double) (n + 1) * blockSeconds));
        }
    }

    BlockFeeder feeder;
    const std::function<float (long)> levelOf;
    const double blockSeconds;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};

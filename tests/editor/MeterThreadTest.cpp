#include "BlockFeeder.h"
#include "TestHelpers.h"

#include "engine/PluginProcessor.h"
#include "look/LevelMeter.h"

#include <gtest/gtest.h>

namespace
{
// Meant for the ThreadSanitizer build: the audio thread writes the meter taps block by
// block while the message thread ticks and paints both meters, as their timers do.
TEST (MeterThreads, MetersTickAndPaintWhileBlocksWriteTheTaps)
{
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    auto& taps = processor.getMeterTaps();
    LevelMeter input (&taps.inputRmsLeft, &taps.inputPeakLeft);
    LevelMeter output (&taps.outputRmsLeft, &taps.outputPeakLeft);
    input.setSize (99, 253);
    output.setSize (99, 253);

    LiveAudio audio (processor, 44100.0, 64, 0.0, [] (long n) { return (n % 40) < 20 ? 0.9f : 0.05f; });

    juce::Image image (juce::Image::ARGB, 99, 253, true);
    float highestBar = 0.0f;
    const auto until = juce::Time::getMillisecondCounterHiRes() + 500.0;
    while (juce::Time::getMillisecondCounterHiRes() < until || audio.blocksRun() < 200)
    {
        for (auto* meter : { &input, &output })
        {
            for (size_t channel = 0; channel < 2; ++channel)
            {
                meter->getBand (channel).timerCallback();
                highestBar = std::max (highestBar, meter->getBand (channel).getBarLevel());
            }
            juce::Graphics g (image);
            meter->paintEntireComponent (g, true);
        }
    }

    audio.stop();

    EXPECT_GT (audio.blocksRun(), 200);
    EXPECT_GT (highestBar, 0.1f) << "the meters saw the blocks' levels";
}
} // namespace

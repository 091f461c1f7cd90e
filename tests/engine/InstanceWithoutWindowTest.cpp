#include "EngineFixture.h"
#include "look/LookResources.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

// What a new instance makes before any window opens: not the look's artwork and fonts, and
// no child process (the desktop, once started, asks the system for its theme through one).
// Each case runs in a fresh process, where nothing has built anything yet.

namespace
{
std::atomic<int> childProcessesEnded { 0 };

enum Outcome
{
    nothingMade = 0,
    artworkBuilt = 1,
    childProcessRun = 2
};

[[noreturn]] void runInstanceWithoutWindow()
{
#if defined(__linux__)
    std::signal (SIGCHLD, [] (int) { ++childProcessesEnded; });
#endif
    {
        ScopedTempHome home;
        VantrelCompressorAudioProcessor processor;
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        for (int b = 0; b < 100; ++b)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    block.setSample (channel, i, 0.5f * std::sin (0.13f * (float) (b * 512 + i)));
            processor.processBlock (block, midi);
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    const auto outcome = LookResources::isBuilt() ? artworkBuilt : childProcessesEnded.load() > 0 ? childProcessRun : nothingMade;
    // The framework's threads end before the process does, which would otherwise tear its
    // statics down under them.
    juce::shutdownJuce_GUI();
    std::exit (outcome);
}
} // namespace

TEST (InstanceWithoutWindow, BuildsNoArtworkAndRunsNoChildProcess)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (runInstanceWithoutWindow(), testing::ExitedWithCode (nothingMade), "")
        << "1: the artwork was built; 2: a child process ran";
}

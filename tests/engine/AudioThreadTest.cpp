#include "AllocationCounter.h"
#include "EngineFixture.h"

#include "engine/BlockKernels.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <random>
#include <thread>

using AudioThreadTest = EngineFixture;

namespace
{
void runBlocks (VantrelCompressorAudioProcessor& processor, int count, int firstBlock = 0, int samples = 512)
{
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> block (2, samples);
    for (int b = firstBlock; b < firstBlock + count; ++b)
    {
        // A burst every fourth block over a quiet bed: the detector and the modes move.
        const float peak = b % 4 == 0 ? 0.9f : 0.05f;
        for (int i = 0; i < samples; ++i)
        {
            const auto x = (float) (peak * std::sin (0.0654 * (b * samples + i)));
            block.setSample (0, i, x);
            block.setSample (1, i, -0.7f * x);
        }
        processor.processBlock (block, midi);
    }
}
} // namespace

// Allocation-free after prepareToPlay: once with the plain compressor and once with
// everything on but the automatic modes, whose parameter writes post the framework's
// update messages (counted separately below).
TEST_F (AudioThreadTest, BlocksAllocateNothingAfterPrepare)
{
    for (const bool everything : { false, true })
    {
        SCOPED_TRACE (everything ? "preamp, limiter and make-up on" : "compressor only");
        for (const int index : { Preamp, Limiter, AutoMakeup })
            set (index, everything ? 1.0f : 0.0f);
        prepare();
        set (Treshold, -35.0f); // a ramp in progress
        set (Mix, 70.0f);

        long allocations = 0;
        std::thread audio ([&] {
            const ScopedAllocationCounter counter;
            runBlocks (*processor, 200);
            allocations = counter.getCount();
        });
        audio.join();
        EXPECT_EQ (allocations, 0);
    }
}

// The modes' parameter writes post the attachments' update messages, which this thread
// delivers meanwhile, as a host's message thread would.
TEST_F (AudioThreadTest, AutomaticModesAllocateNothingOnceRunning)
{
    prepare();
    for (const int index : { IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease })
        set (index, 1.0f);
    runBlocks (*processor, 4);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    std::atomic<long> allocations { -1 };
    std::thread audio ([&] {
        const ScopedAllocationCounter counter;
        for (int b = 0; b < 100; ++b)
        {
            runBlocks (*processor, 1, b + 4);
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
        allocations.store (counter.getCount());
    });
    while (allocations.load() < 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    audio.join();
    EXPECT_EQ (allocations.load(), 0);
}

TEST_F (AudioThreadTest, CounterSeesAllocations)
{
    const ScopedAllocationCounter counter;
    std::vector<int> list (100);
    volatile int* data = list.data();
    data[3] = 1;
    EXPECT_GE (counter.getCount(), 1);
}

// One thread runs blocks while this one (the message thread) moves every parameter,
// switches modes, applies "presets" and delivers the attachments' updates. Run under
// ThreadSanitizer and AddressSanitizer as well.
TEST_F (AudioThreadTest, BlocksRunWhileParametersMove)
{
    prepare();
    std::atomic<bool> stop { false };
    std::atomic<bool> allFinite { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&] {
        juce::MidiBuffer midi;
        for (int b = 0; ! stop.load(); ++b)
        {
            runBlocks (*processor, 1, b, b % 7 == 0 ? 256 : 512);
            blocks.fetch_add (1);
            const auto& taps = processor->getMeterTaps();
            if (! std::isfinite (taps.outputPeakLeft.load()) || ! std::isfinite (taps.outputRmsRight.load()))
                allFinite.store (false);
        }
    });

    std::mt19937 random (1234);
    std::uniform_int_distribution<int> anyParameter (0, NumParameters - 1);
    std::uniform_real_distribution<float> anyValue (0.0f, 1.0f);
    const auto& parameters = processor->getParameterList();

    for (int step = 0; step < 3000 || blocks.load() < 200; ++step)
    {
        if (step % 100 == 50)
        {
            // A preset applied while the modes run.
            engine().autoModesEnabled.store (false);
            engine().waitForAutoModeWrites();
            for (auto* parameter : parameters)
                parameter->setValueNotifyingHost (anyValue (random));
            engine().autoModesEnabled.store (true);
        }

        const int index = anyParameter (random);
        parameters[(size_t) index]->setValueNotifyingHost (index == Bypass ? 0.0f : anyValue (random));
        if (step % 10 == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    stop.store (true);
    audio.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_TRUE (allFinite.load());
    EXPECT_GE (blocks.load(), 200);
}

/*
 * Checks what a host sees of the processor without running audio: its programs, its bus layouts,
 * its initial stored values and the way a limiter change reaches it. The tests call the processor
 * as a host would and then read its getters. The last one also runs the message loop, because the
 * limiter's flag follows on the message thread and not on the thread that sets the parameter.
 */
#include "TestHelpers.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class PluginProcessorTest : public ::testing::Test
{
protected:
    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
};

juce::MemoryBlock saveState (VantrelCompressorAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

TEST_F (PluginProcessorTest, OneProgramWithoutAName)
{
    // The whole state is compared before and after, so a program call that altered any saved value
    // would show.
    const auto before = saveState (processor);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (5), "");

    // Program 3 does not exist; choosing it, like renaming program 0, has to leave things as they
    // were.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (saveState (processor), before);
}

TEST_F (PluginProcessorTest, OnlyOneStereoBusEachWay)
{
    using Set = juce::AudioChannelSet;
    const struct
    {
        const char* name;
        // One entry per bus: "side chain" has two input buses, "no buses" none at all.
        juce::Array<Set> inputs, outputs;
        bool supported;
    } cases[] = {
        { "stereo", { Set::stereo() }, { Set::stereo() }, true },
        { "mono", { Set::mono() }, { Set::mono() }, false },
        { "mono in", { Set::mono() }, { Set::stereo() }, false },
        { "mono out", { Set::stereo() }, { Set::mono() }, false },
        { "5.1", { Set::create5point1() }, { Set::create5point1() }, false },
        { "disabled input", { Set::disabled() }, { Set::stereo() }, false },
        { "side chain", { Set::stereo(), Set::stereo() }, { Set::stereo() }, false },
        { "no buses", {}, {}, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported);
    }

    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (Set::mono());
    mono.outputBuses.add (Set::mono());
    // A refused layout must also leave the current one in place, with two channels and one bus
    // each way.
    EXPECT_FALSE (processor.setBusesLayout (mono));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
}

TEST_F (PluginProcessorTest, StoredValuesStartAtTheNormalisedDefaults)
{
    // Stored values are normalised, not in units: Treshold's -10 in -50 to 0 is 0.8, and Ratio's 4
    // in 1 to 16 is 3 / 15 = 0.2.
    EXPECT_NEAR (processor.getTresholdVal(), 0.8f, 1e-6f);
    EXPECT_NEAR (processor.getRatioVal(), 0.2f, 1e-6f);
    EXPECT_NEAR (processor.getAttackVal(), 9.5f / 299.5f, 1e-6f);
    EXPECT_NEAR (processor.getReleaseVal(), 49.0f / 2999.0f, 1e-6f);
    EXPECT_EQ (processor.getSizeState(), 0);
    EXPECT_EQ (processor.getBaseWidth(), 960);
    EXPECT_EQ (processor.getBaseHeight(), 558);
}

TEST_F (PluginProcessorTest, LimiterFollowsTheHostWithNoEditor)
{
    ASSERT_FALSE (processor.hasEditor() && processor.getActiveEditor() != nullptr);
    auto* limiter = processor.getParameterList()[Limiter];
    // Starts from off, so that the flag found on at the end comes from the host's change.
    limiter->setValueNotifyingHost (0.0f);
    ASSERT_FALSE (processor.isLimiterOn());

    // Host automation arrives on a thread of the host's; the attachment delivers it on
    // the message thread.
    std::thread host ([limiter] { limiter->setValueNotifyingHost (1.0f); });
    // The parameter has been set by now; only the delivery on the message thread may still be
    // pending.
    host.join();

    // Runs the message loop in steps of 10 ms and stops once the flag is on, after about a second
    // at the latest.
    for (int i = 0; i < 100 && ! processor.isLimiterOn(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    EXPECT_TRUE (processor.isLimiterOn());
}

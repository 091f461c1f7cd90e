#include "EngineFixture.h"
#include "engine/PresetFileManager.h"

#include <atomic>
#include <map>
#include <optional>
#include <thread>

namespace
{
// Counts the changes a parameter reports, from whichever thread (here: the test's).
struct ChangeCounter : juce::AudioProcessorParameter::Listener
{
    explicit ChangeCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ChangeCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    int changes = 0;
};

// The host's automation calls per host index, as the framework's wrapper would pass them on,
// with the thread each came from.
struct HostAutomationCounter
{
    AutomationEcho::HostCallback callback()
    {
        return [this] (juce::int32, juce::int32 index, juce::pointer_sized_int, void*, float) -> juce::pointer_sized_int {
            ++calls[index];
            lastThread = std::this_thread::get_id();
            return 0;
        };
    }

    [[nodiscard]] int of (int parameterIndex) const
    {
        const auto found = calls.find (getHostIndex (parameterIndex));
        return found != calls.end() ? found->second : 0;
    }

    std::map<int, int> calls;
    std::thread::id lastThread;
};

constexpr int controls[] = { Treshold, Ratio, Attack, Release };
constexpr int switches[] = { IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease };
constexpr int forces[] = { TresoldForce, RatioForce, AttackForce, ReleaseForce };
constexpr int minimums[] = { MinAutoTreshold, MinAutoRatio, MinAutonAttack, MinAutoRelease };
constexpr int maximums[] = { MaxAutoTreshold, MaxAutoRatio, MaxAutonAttack, MaxAutoRelease };
} // namespace

class AutoModesTest : public EngineFixture
{
protected:
    AutoModesTest() { prepare(); }

    void allModes (bool on)
    {
        for (const int index : switches)
            set (index, on ? 1.0f : 0.0f);
    }

    // One block whose channels have the given RMS levels (steady values).
    void measure (float leftRms, float rightRms)
    {
        auto block = constant (leftRms, rightRms);
        runEngine (block);
    }
};

TEST_F (AutoModesTest, LevelMapsIntoEachControlsRange)
{
    struct Row
    {
        const char* name;
        float levelDb, force; // force on all four controls
        float minimum, maximum; // the same range parameters on all four
        float treshold, ratio, attack, release;
    };
    const Row rows[] = {
        { "-20 dB", -20.0f, 0.0f, 0.0f, 1.0f, -20.0f, 6.4f, 120.0f, 1200.0f },
        { "-20 dB, force +6", -20.0f, 6.0f, 0.0f, 1.0f, -14.0f, 4.48f, 84.0f, 840.0f },
        { "0 dB: lower bounds, lifted to the parameter starts", 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 1.0f },
        { "force beyond 0 dB", -6.0f, 12.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 1.0f },
        { "silence: upper bounds", -100.0f, 0.0f, 0.0f, 1.0f, -50.0f, 16.0f, 300.0f, 3000.0f },
        { "inverted range at 0 dB", 0.0f, 0.0f, 0.75f, 0.25f, -37.5f, 12.0f, 225.0f, 2250.0f },
        { "inverted range at -50 dB", -50.0f, 0.0f, 0.75f, 0.25f, -12.5f, 4.0f, 75.0f, 750.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        for (int c = 0; c < 4; ++c)
        {
            set (forces[c], row.force);
            set (minimums[c], row.minimum);
            set (maximums[c], row.maximum);
        }
        allModes (true);

        const float level = row.levelDb <= -100.0f ? 0.0f : std::pow (10.0f, row.levelDb / 20.0f);
        measure (level, level);

        EXPECT_NEAR (valueOf (Treshold), row.treshold, 1.0e-3f);
        EXPECT_NEAR (valueOf (Ratio), row.ratio, 1.0e-4f);
        EXPECT_NEAR (valueOf (Attack), row.attack, 1.0e-2f);
        EXPECT_NEAR (valueOf (Release), row.release, 1.0e-1f);
    }
}

TEST_F (AutoModesTest, NormalisedValuesOfTheReferenceRow)
{
    allModes (true);
    measure (0.1f, 0.1f);
    EXPECT_NEAR (normalisedOf (Treshold), 0.6f, 1.0e-5f);
    EXPECT_NEAR (normalisedOf (Ratio), 0.36f, 1.0e-5f);
}

TEST_F (AutoModesTest, LoudnessIsTheMeanOfTheChannelRms)
{
    set (IsAutoTreshold, 1.0f);
    // RMS 0.1 and 0: the mean 0.05 is -26.02 dB; the RMS of all samples would be -23.01 dB.
    measure (0.1f, 0.0f);
    EXPECT_NEAR (valueOf (Treshold), 20.0f * std::log10 (0.05f), 1.0e-3f);
}

TEST_F (AutoModesTest, SideChainSwitchReadsTheMainInput)
{
    set (IsAutoTreshold, 1.0f);
    set (IsTresholdSideChainOn, 1.0f);
    measure (0.1f, 0.1f);
    EXPECT_NEAR (valueOf (Treshold), -20.0f, 1.0e-3f);
}

TEST_F (AutoModesTest, RunningModeTellsTheHostEveryBlockAndRestoresOnce)
{
    HostAutomationCounter host;
    engine().setHostCallback (host.callback());
    set (IsAutoTreshold, 1.0f);

    for (int b = 0; b < 3; ++b)
        measure (0.1f, 0.1f);
    EXPECT_EQ (host.of (Treshold), 3);
    EXPECT_EQ (host.lastThread, std::this_thread::get_id()) << "told from the block's own thread";

    // Stored when the mode went on: the control's value then, -10 dB.
    set (IsAutoTreshold, 0.0f);
    host.calls.clear();
    measure (0.1f, 0.1f);
    EXPECT_EQ (host.of (Treshold), 1);
    EXPECT_NEAR (valueOf (Treshold), -10.0f, 1.0e-4f);

    measure (0.1f, 0.1f);
    measure (0.5f, 0.5f);
    EXPECT_EQ (host.of (Treshold), 1);
    EXPECT_EQ (host.calls.size(), 1u) << "no other parameter is written";
}

// The listeners (attachments, controls, the parameter tree) hear of the blocks' writes only
// when the message thread delivers them: once per control, with the latest value.
TEST_F (AutoModesTest, ListenersHearTheLatestWriteWhenDelivered)
{
    std::vector<std::unique_ptr<ChangeCounter>> counters;
    for (const int index : controls)
        counters.push_back (std::make_unique<ChangeCounter> (*processor->getParameterList()[(size_t) index]));

    allModes (true);
    for (const float level : { 0.1f, 0.3f, 0.5f })
        measure (level, level);
    for (const auto& counter : counters)
        EXPECT_EQ (counter->changes, 0) << "a block notifies nobody";

    engine().deliverAutomation();
    for (const auto& counter : counters)
        EXPECT_EQ (counter->changes, 1);
    EXPECT_NEAR (valueOf (Treshold), -6.0206f, 1.0e-3f) << "the last block's value";

    engine().deliverAutomation();
    for (const auto& counter : counters)
        EXPECT_EQ (counter->changes, 1) << "nothing written since";

    // The shared timer delivers by itself while the controls are on screen, and holds the
    // writes back while they are not.
    std::atomic<bool> shown { false };
    engine().setAutomationShownCheck ([&shown] { return shown.load(); });
    measure (0.2f, 0.2f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (600);
    EXPECT_EQ (counters[0]->changes, 1) << "no window";

    shown = true;
    for (int i = 0; i < 100 && counters[0]->changes < 2; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (counters[0]->changes, 2);
    EXPECT_NEAR (valueOf (Treshold), -13.9794f, 1.0e-3f) << "the write made while no window showed";
    engine().setAutomationShownCheck (nullptr);
}

// The engine follows its own writes at the next block, as it followed them through the
// attachment before; a delivery of them later changes nothing, but a value someone else set
// in between still reaches it.
TEST_F (AutoModesTest, EngineFollowsItsOwnWriteAndLaterValuesOfOthers)
{
    set (IsAutoTreshold, 1.0f);
    measure (0.1f, 0.1f); // writes -20 dB
    measure (0.1f, 0.1f);
    EXPECT_NEAR (engine().getCurrentTreshold(), -10.0f - 10.0f * 512.0f / 5760.0f, 1.0e-3f)
        << "ramping towards -20 dB from the block after the write, without a delivery";

    engine().deliverAutomation();
    measure (0.1f, 0.1f);
    EXPECT_NEAR (engine().getCurrentTreshold(), -10.0f - 10.0f * 1024.0f / 5760.0f, 1.0e-3f) << "still the same ramp";

    // The restore is pending delivery when the host sets the control from a thread of its own:
    // the delivery brings the host's value, which the attachment had not passed on yet.
    set (IsAutoTreshold, 0.0f);
    measure (0.1f, 0.1f);
    auto& treshold = *processor->getParameterList()[Treshold];
    std::thread hostThread ([&treshold] { treshold.setValueNotifyingHost (treshold.convertTo0to1 (-40.0f)); });
    hostThread.join();
    engine().deliverAutomation();
    for (int b = 0; b < 25; ++b)
        measure (0.1f, 0.1f);
    EXPECT_NEAR (engine().getCurrentTreshold(), -40.0f, 1.0e-3f);
}

TEST_F (AutoModesTest, RestoresTheValueStoredBeforeSwitchingOn)
{
    set (Attack, 42.0f);
    processor->getAttackVal() = normalisedOf (Attack);
    set (IsAutonAttack, 1.0f);
    measure (0.5f, 0.5f);
    EXPECT_NE (valueOf (Attack), 42.0f);

    set (IsAutonAttack, 0.0f);
    measure (0.5f, 0.5f);
    EXPECT_NEAR (valueOf (Attack), 42.0f, 1.0e-3f);
}

TEST_F (AutoModesTest, ModeSwitchedOnAndOffBetweenBlocksRestoresNothing)
{
    HostAutomationCounter host;
    engine().setHostCallback (host.callback());
    ChangeCounter counter (*processor->getParameterList()[Ratio]);
    set (IsAutoRatio, 1.0f);
    set (IsAutoRatio, 0.0f);
    measure (0.1f, 0.1f);
    engine().deliverAutomation();
    EXPECT_TRUE (host.calls.empty());
    EXPECT_EQ (counter.changes, 0);
}

TEST_F (AutoModesTest, NothingIsWrittenWhileSuspended)
{
    HostAutomationCounter host;
    engine().setHostCallback (host.callback());

    allModes (true);
    engine().autoModesEnabled.store (false);
    for (int b = 0; b < 3; ++b)
        measure (0.1f, 0.1f);
    EXPECT_TRUE (host.calls.empty());

    engine().autoModesEnabled.store (true);
    measure (0.1f, 0.1f);
    for (const int index : controls)
        EXPECT_EQ (host.of (index), 1) << getParameterName (index);
}

// A preset or state applied while modes run, switching them off: every control ends at
// the applied value, not at the value the mode stored earlier.
TEST_F (AutoModesTest, ValuesAppliedFromOutsideSurviveTheSwitchOff)
{
    allModes (true);
    measure (0.1f, 0.1f);

    const float applied[] = { -33.0f, 7.0f, 55.0f, 700.0f };
    {
        const CompressorEngine::ScopedAutoModesSuspension applying (&engine(), CompressorEngine::AppliedValues::state);
        for (int c = 0; c < 4; ++c)
        {
            set (controls[c], applied[c]);
            set (switches[c], 0.0f);
        }
    }

    for (int b = 0; b < 3; ++b)
        measure (0.5f, 0.5f);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR (valueOf (controls[c]), applied[c], 1.0e-3f) << getParameterName (controls[c]);

    // The next time the user switches a mode off, it restores again.
    set (IsAutoTreshold, 1.0f);
    measure (0.5f, 0.5f);
    set (IsAutoTreshold, 0.0f);
    measure (0.5f, 0.5f);
    EXPECT_NEAR (normalisedOf (Treshold), processor->getTresholdVal(), 1.0e-6f);
}

TEST_F (AutoModesTest, ModeTheAppliedValuesSwitchOnStartsWriting)
{
    {
        const CompressorEngine::ScopedAutoModesSuspension applying (&engine(), CompressorEngine::AppliedValues::state);
        set (IsAutoTreshold, 1.0f);
        measure (0.1f, 0.1f);
        EXPECT_NEAR (valueOf (Treshold), -10.0f, 1.0e-4f) << "written while the values were applied";
    }
    measure (0.1f, 0.1f);
    EXPECT_NEAR (valueOf (Treshold), -20.0f, 1.0e-3f);
}

// What a mode comes back to depends on who switched it on: a state brings its own stored
// values, a preset its control values, the host's automation the control's value of the moment.
TEST_F (AutoModesTest, StoredValueOfAModeSwitchedOnFromOutside)
{
    const struct
    {
        const char* name;
        std::optional<CompressorEngine::AppliedValues> applied; // none: host automation
        float expectedStored;
    } cases[] = {
        { "host automation", std::nullopt, -30.0f },
        { "preset", CompressorEngine::AppliedValues::preset, -30.0f },
        { "state", CompressorEngine::AppliedValues::state, -45.0f },
    };

    const auto& treshold = *processor->getParameterList()[Treshold];
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        set (IsAutoTreshold, 0.0f);
        measure (0.5f, 0.5f);
        processor->getTresholdVal() = treshold.convertTo0to1 (-45.0f);

        {
            std::optional<CompressorEngine::ScopedAutoModesSuspension> applying;
            if (c.applied.has_value())
                applying.emplace (&engine(), *c.applied);
            set (Treshold, -30.0f);
            set (IsAutoTreshold, 1.0f);
        }

        EXPECT_NEAR (processor->getTresholdVal(), treshold.convertTo0to1 (c.expectedStored), 1.0e-6f);
        measure (0.5f, 0.5f);
        EXPECT_NE (valueOf (Treshold), -30.0f);
        set (IsAutoTreshold, 0.0f);
        measure (0.5f, 0.5f);
        EXPECT_NEAR (valueOf (Treshold), c.expectedStored, 1.0e-3f);
    }
}

// Switched off and on again before a block restored it: the mode keeps the value it stored
// the first time, not the value it wrote itself.
TEST_F (AutoModesTest, SwitchedBackOnBeforeTheRestoreKeepsTheFirstStoredValue)
{
    set (Ratio, 3.0f);
    set (IsAutoRatio, 1.0f);
    measure (0.5f, 0.5f);
    ASSERT_NE (valueOf (Ratio), 3.0f);

    set (IsAutoRatio, 0.0f);
    set (IsAutoRatio, 1.0f);
    measure (0.5f, 0.5f);
    set (IsAutoRatio, 0.0f);
    measure (0.5f, 0.5f);
    EXPECT_NEAR (valueOf (Ratio), 3.0f, 1.0e-4f);
}

// Running modes switched off from outside, through the processor's own entry points: a host's
// state returns every parameter as saved; a preset gives each control back the value stored
// when its mode went on, at once and for good.
TEST_F (AutoModesTest, PresetOrStateThatSwitchesRunningModesOff)
{
    const float stored[] = { -10.0f, 4.0f, 10.0f, 50.0f }; // the fixture's values when the modes go on
    const float applied[] = { -33.0f, 7.0f, 55.0f, 700.0f };

    enum class Source
    {
        state,
        preset
    };
    const struct
    {
        const char* name;
        Source source;
        const float* expected;
    } cases[] = { { "state", Source::state, applied }, { "preset", Source::preset, stored } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makeProcessor();
        prepare();
        allModes (true);
        measure (0.1f, 0.1f);
        ASSERT_NE (valueOf (Treshold), stored[0]);

        // Everything as it is now, with the controls at the applied values and the modes off.
        const auto& parameters = processor->getParameterList();
        juce::Array<juce::var> values;
        for (int i = 0; i < NumParameters; ++i)
            values.add ((double) parameters[(size_t) i]->getValue());
        for (int k = 0; k < 4; ++k)
        {
            values.set (controls[k], (double) parameters[(size_t) controls[k]]->convertTo0to1 (applied[k]));
            values.set (switches[k], 0.0);
        }

        if (c.source == Source::preset)
        {
            const auto file = home.getFolder().getChildFile ("Off.vntco");
            ASSERT_TRUE (file.replaceWithText (juce::JSON::toString (juce::var (values))));
            processor->getPresetManager()->loadPresetFile (file.getFullPathName());
        }
        else
        {
            juce::MemoryBlock state;
            processor->getStateInformation (state);
            auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
            ASSERT_NE (xml, nullptr);
            for (int i = 0; i < NumParameters; ++i)
                xml->setAttribute (getParameterId (i), (double) values[i]);
            juce::AudioProcessor::copyXmlToBinary (*xml, state);
            processor->setStateInformation (state.getData(), (int) state.getSize());
        }

        for (int b = 0; b <= 3; ++b)
        {
            SCOPED_TRACE (juce::String (b) + " blocks later");
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR (valueOf (controls[k]), c.expected[k], 1.0e-3f) << getParameterName (controls[k]);
            measure (0.5f, 0.5f);
        }
    }
}

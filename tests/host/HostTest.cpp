/*
 * Checks an opened plug-in as a host meets it: its identity, its 36 parameters, its saved state,
 * and how it copes with changing block sizes, a second instance and repeated opening. The
 * hostParameters table is the reference: expectedText and distinctValue work out from its rows
 * what a test expects to read or sets, and allParameters takes the snapshots compared before and
 * after a change. Each test has its own instance from the fixture, so it may alter or close it
 * freely; tests that need another one call openInstance.
 */
#include "HostFixture.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
constexpr const char* pluginName = "Vantrel Studio Duskharrow Compressor";
// The first letter lands in the highest byte: 0x52, 0x79, 0x6A, 0x71.
constexpr VstInt32 uniqueId = ('R' << 24) | ('y' << 16) | ('j' << 8) | 'q';
// Expected both in the effect's version field and as the answer to effGetVendorVersion.
constexpr VstInt32 versionCode = 0x10001;
constexpr int numHostParameters = 36;

bool hasFlag (const AEffect& effect, int flag)
{
    return (effect.flags & flag) != 0;
}

struct HostParameter
{
    // Compared letter for letter with the plug-in's answer, so the spelling in the table is part
    // of the check.
    const char* name;
    const char* label;
    float start, end; // a switch is 0 … 1 with only the two ends
    bool isSwitch;
};

constexpr HostParameter sw (const char* name)
{
    return { name, "", 0.0f, 1.0f, true };
}

constexpr HostParameter plain (const char* name, float start, float end)
{
    return { name, "", start, end, false };
}

// Host order, with each parameter's unit label and range.
constexpr HostParameter hostParameters[numHostParameters] = {
    { "Treshold", "dB", -50.0f, 0.0f, false },
    { "Attack", "ms", 0.5f, 300.0f, false },
    { "Release", "ms", 1.0f, 3000.0f, false },
    plain ("Ratio", 1.0f, 16.0f),
    { "Output Gain", "dB", -24.0f, 24.0f, false },
    { "InputGain", "dB", -24.0f, 24.0f, false },
    plain ("Mix", 0.0f, 100.0f),
    plain ("ScreenSpeed", 325.0f, 1024.0f),
    sw ("Bypass"),
    plain ("TresoldForce", -12.0f, 12.0f),
    plain ("MinAutoTreshold", 0.0f, 1.0f),
    plain ("MaxAutoTreshold", 0.0f, 1.0f),
    sw ("IsAutoTreshold"),
    sw ("IsAutoTresholdVisible"),
    sw ("IsTresholdSideChainOn"),
    plain ("RatioForce", -12.0f, 12.0f),
    plain ("MinAutoRatio", 0.0f, 1.0f),
    plain ("MaxAutoRatio", 0.0f, 1.0f),
    sw ("IsAutoRatio"),
    sw ("IsAutoRatioVisible"),
    sw ("IsRatioSideChainOn"),
    plain ("AttackForce", -12.0f, 12.0f),
    plain ("MinAutonAttack", 0.0f, 1.0f),
    plain ("MaxAutonAttack", 0.0f, 1.0f),
    sw ("IsAutonAttack"),
    sw ("IsAutonAttackVisible"),
    sw ("IsAttackSideChainOn"),
    plain ("ReleaseForce", -12.0f, 12.0f),
    plain ("MinAutoRelease", 0.0f, 1.0f),
    plain ("MaxAutoRelease", 0.0f, 1.0f),
    sw ("IsAutoRelease"),
    sw ("IsAutoReleaseVisible"),
    sw ("IsReleaseSideChainOn"),
    sw ("Preamp"),
    sw ("Limiter"),
    sw ("Auto Makeup"),
};

// The value at a normalised position as text with two decimals; switches snap to an end.
std::string expectedText (const HostParameter& parameter, float normalised)
{
    // Treshold at 0.5 gives -50 + 0.5 · 50, so "-25.00"; a switch gives "0.00" at 0.4 and "1.00"
    // from 0.5 on.
    const double value = parameter.isSwitch ? (normalised >= 0.5f ? 1.0 : 0.0)
                                            : parameter.start + (double) normalised * (parameter.end - parameter.start);
    char text[64];
    std::snprintf (text, sizeof (text), "%.2f", value);
    return text;
}

// A spread of values, each a multiple of 1/16 so that it survives the round trip through
// the parameter's units; switches alternate.
float distinctValue (int hostIndex)
{
    // Host 0 gets 1/16 and host 9 gets 10/16, and no ranged parameter lands on an end of its
    // range. Switches are on at even indices and off at odd ones, so host 8 is on and host 13 off.
    return hostParameters[hostIndex].isSwitch ? (float) ((hostIndex + 1) % 2) : (float) (hostIndex % 15 + 1) / 16.0f;
}

std::vector<float> allParameters (VstInstance& instance)
{
    std::vector<float> values;
    for (int i = 0; i < numHostParameters; ++i)
        values.push_back (instance.getParameter (i));
    return values;
}
} // namespace

TEST_F (HostTest, IdentityThroughTheEntryPoint)
{
    const auto& effect = plugin->getEffect();
    EXPECT_EQ (effect.magic, 0x56737450); // 'VstP'
    EXPECT_EQ (effect.uniqueID, uniqueId);
    // The same id as a plain number, so that a slip in the packing of the constant shows too.
    EXPECT_EQ (effect.uniqueID, 0x52796A71);
    EXPECT_EQ (effect.version, versionCode);

    EXPECT_EQ (effect.numInputs, 2);
    EXPECT_EQ (effect.numOutputs, 2);
    EXPECT_EQ (effect.numParams, numHostParameters);
    EXPECT_EQ (effect.numPrograms, 1);

    EXPECT_TRUE (hasFlag (effect, effFlagsCanReplacing));
    EXPECT_TRUE (hasFlag (effect, effFlagsProgramChunks));
    EXPECT_FALSE (hasFlag (effect, effFlagsCanDoubleReplacing)); // 32-bit float only
    EXPECT_FALSE (hasFlag (effect, effFlagsIsSynth));
    EXPECT_NE (effect.processReplacing, nullptr);
    EXPECT_NE (effect.setParameter, nullptr);
    EXPECT_NE (effect.getParameter, nullptr);

    EXPECT_EQ (plugin->getText (effGetEffectName), pluginName);
    EXPECT_EQ (plugin->getText (effGetProductString), pluginName);
    EXPECT_EQ (plugin->getText (effGetVendorString), "Vantrel Studio Ltd.");
    EXPECT_EQ (plugin->dispatch (effGetVendorVersion), versionCode);
    EXPECT_EQ (plugin->dispatch (effGetPlugCategory), kPlugCategEffect);

    EXPECT_EQ (plugin->dispatch (effGetProgram), 0);
    EXPECT_EQ (plugin->getText (effGetProgramName), "");
    EXPECT_EQ (plugin->getText (effGetProgramNameIndexed, 0), "");

    for (const char* midi : { "receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents", "sendVstMidiEvent" })
    {
        // The dispatcher takes a pointer to writable memory, so the literal is copied first.
        char text[64];
        std::snprintf (text, sizeof (text), "%s", midi);
        // Zero means "don't know" and a negative answer "no"; either will do, only a yes fails.
        EXPECT_LE (plugin->dispatch (effCanDo, 0, 0, text), 0) << midi;
    }
}

TEST_F (HostTest, EditorFlagMatchesTheEditor)
{
    // The flag is settled by effOpen from the plug-in's own answer; a host that sees it
    // must get a window size, and one that does not must get no editor.
    ERect* rect = nullptr;
    const bool hasEditor = hasFlag (plugin->getEffect(), effFlagsHasEditor);
    const auto answer = plugin->dispatch (effEditGetRect, 0, 0, &rect);

    // Both halves must agree with the flag: a non-zero answer without a rectangle counts as no
    // editor.
    EXPECT_EQ (answer != 0 && rect != nullptr, hasEditor);
    if (hasEditor && rect != nullptr)
    {
        EXPECT_GT (rect->right - rect->left, 0);
        EXPECT_GT (rect->bottom - rect->top, 0);
    }
    plugin->dispatch (effEditClose);
}

TEST_F (HostTest, ParametersInHostOrder)
{
    for (int i = 0; i < numHostParameters; ++i)
    {
        const auto& expected = hostParameters[i];
        SCOPED_TRACE (std::to_string (i) + " " + expected.name);

        EXPECT_EQ (plugin->getText (effGetParamName, i), expected.name);
        EXPECT_EQ (plugin->getText (effGetParamLabel, i), expected.label);

        // Switches are probed on both sides of the half and exactly on it, where they must already
        // be on; ranged parameters at their ends and middle.
        const auto positions = expected.isSwitch ? std::vector<float> { 0.0f, 0.4f, 0.5f, 0.6f, 1.0f }
                                                 : std::vector<float> { 0.0f, 0.5f, 1.0f };
        for (const float normalised : positions)
        {
            plugin->setParameter (i, normalised);
            // Name, label and text are all asked for by the same host index, so a parameter out of
            // place in any one of these routes shows against the table row.
            EXPECT_EQ (plugin->getText (effGetParamDisplay, i), expectedText (expected, normalised)) << normalised;
        }
    }
}

TEST_F (HostTest, SetAndGetParameter)
{
    // Kept to show at the end that nothing but the parameters set here has moved.
    const auto before = allParameters (*plugin);

    // Host 1 is "Attack", host 3 "Ratio": the host order is not the internal one.
    plugin->setParameter (1, 0.125f);
    // The value goes through milliseconds and back, so a small rounding error is allowed.
    EXPECT_NEAR (plugin->getParameter (1), 0.125f, 1e-6f);
    EXPECT_EQ (plugin->getText (effGetParamDisplay, 1), "37.94"); // 0.5 + 0.125 · 299.5 ms
    EXPECT_EQ (plugin->getParameter (3), before[3]);

    // A switch reads back as the end it snapped to, not as the number that was set.
    plugin->setParameter (8, 0.6f);
    EXPECT_EQ (plugin->getParameter (8), 1.0f);
    plugin->setParameter (8, 0.4f);
    EXPECT_EQ (plugin->getParameter (8), 0.0f);

    // Values beyond the normalised range are held at its ends.
    plugin->setParameter (6, 1.5f);
    EXPECT_EQ (plugin->getParameter (6), 1.0f);
    plugin->setParameter (6, -0.5f);
    EXPECT_EQ (plugin->getParameter (6), 0.0f);

    // Host 4 is "Output Gain": the text is read in the parameter's own unit, with the unit name
    // allowed behind the number. The array gives the dispatcher writable memory.
    char text[] = "12 dB";
    EXPECT_EQ (plugin->dispatch (effString2Parameter, 4, 0, text), 1);
    EXPECT_EQ (plugin->getText (effGetParamDisplay, 4), "12.00");

    auto after = allParameters (*plugin);
    // The four parameters changed above get their old values back in the snapshot, which leaves
    // the other 32 to be compared exactly.
    for (const int changed : { 1, 4, 6, 8 })
        after[(size_t) changed] = before[(size_t) changed];
    EXPECT_EQ (after, before);
}

TEST_F (HostTest, ProcessesEveryBlockSizeAtBothRates)
{
    std::vector<int> sizes;
    for (int size = 1; size <= 64; ++size)
        sizes.push_back (size);
    // Round sizes, odd ones, and neighbours of powers of two, where block splitting tends to go
    // wrong. None exceeds the 4096 announced below.
    for (const int size : { 100, 127, 128, 255, 256, 441, 480, 511, 512, 1000, 1023, 1024, 2047, 2048, 3000, 4095, 4096 })
        sizes.push_back (size);

    for (const double rate : { 44100.0, 48000.0 })
    {
        // Prepared once for each rate, so all 81 sizes follow one another without a new
        // announcement.
        plugin->prepare (rate, 4096);
        // Carried from block to block, so the sine runs on without a jump when the size changes.
        double phase = 0.0;

        for (const int size : sizes)
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, " + std::to_string (size) + " samples");
            // New buffers for each size put the guards right behind the last sample, and every
            // output starts as NaN again.
            StereoBuffers buffers (size);
            buffers.fillSine (phase, 997.0, rate, 0.5f);
            plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), size);

            ASSERT_TRUE (buffers.outputsWrittenAndFinite());
            ASSERT_TRUE (buffers.guardsIntact());
            ASSERT_TRUE (buffers.inputsUnchanged());
        }
    }
}

TEST_F (HostTest, BlockSizeChangesBetweenCalls)
{
    // The order matters: a step without reprepare runs under the announcement of the step before
    // it. So 1024 samples are played while 32 are announced, and then 32 again, to see that the
    // long block left nothing broken.
    const struct
    {
        const char* name;
        int announced, played;
        bool reprepare;
    } steps[] = {
        { "small", 64, 64, true },
        { "grown, announced", 4096, 4096, true },
        { "shrunk, announced", 32, 32, true },
        { "longer than announced", 32, 1024, false },
        { "back to the announced", 32, 32, false },
        { "odd", 441, 441, true },
    };

    double phase = 0.0;
    for (const double rate : { 44100.0, 48000.0 })
        for (const auto& step : steps)
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, " + step.name);
            if (step.reprepare)
                plugin->prepare (rate, step.announced);

            // Several blocks for each step, so that trouble showing only after the first block
            // following a change is caught too.
            for (int call = 0; call < 3; ++call)
            {
                StereoBuffers buffers (step.played);
                buffers.fillSine (phase, 440.0, rate, 0.7f);
                plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), step.played);
                ASSERT_TRUE (buffers.outputsWrittenAndFinite());
                ASSERT_TRUE (buffers.guardsIntact());
            }
        }

    // Through the shared helper too, with a block that does not divide the run.
    const auto peak = processSine (*plugin, { 48000.0, 100, 1000.0, -6.0f, 4850, 480 });
    // The run of 4850 samples ends with a block of 50, and the peak covers the samples from 4370
    // on. A sample there that is not finite makes processSine answer NaN.
    EXPECT_TRUE (std::isfinite (peak));
}

TEST_F (HostTest, ChunkOfOneInstanceRestoresAnother)
{
    // Moves the parameters to a known spread, so that values swapped or lost in the chunk would
    // show in the comparison.
    for (int i = 0; i < numHostParameters; ++i)
        plugin->setParameter (i, distinctValue (i));
    const auto chunk = plugin->getChunk();
    // Stops the test before the next line reads four bytes from a chunk that is too short.
    ASSERT_GT (chunk.size(), 9u);
    EXPECT_EQ (std::string (chunk.data(), 4), "VC2!");

    auto second = openInstance();
    ASSERT_TRUE (second->isOpen());
    // If a new instance already gave the same chunk, restoring it would prove nothing.
    ASSERT_NE (second->getChunk(), chunk);

    second->setChunk (chunk);
    // Equal byte for byte: saving straight after a restore must give back what was loaded.
    EXPECT_EQ (second->getChunk(), chunk);
    EXPECT_EQ (allParameters (*second), allParameters (*plugin));
    EXPECT_GT (second->getNumAutomations(), 0); // the host hears of the restored values

    // A rejected chunk changes nothing.
    const std::vector<char> garbage (100, 'x');
    second->setChunk (garbage);
    // Compared with the restored state, so a half-loaded chunk and a fall back to the defaults
    // would both fail.
    EXPECT_EQ (second->getChunk(), chunk);
}

TEST_F (HostTest, TwoInstancesAtOnce)
{
    auto second = openInstance();
    ASSERT_TRUE (second->isOpen());
    // Each opening must give its own effect structure, or the checks below would compare an
    // instance with itself.
    EXPECT_NE (&second->getEffect(), &plugin->getEffect());

    const auto secondBefore = allParameters (*second);
    plugin->setParameter (0, 0.125f);
    plugin->setParameter (8, 1.0f);
    // The second instance was left alone, so any difference means that the two share parameter
    // state.
    EXPECT_EQ (allParameters (*second), secondBefore);

    // Different rates and block sizes, so that processing state shared by the two would be set up
    // wrongly for one of them.
    plugin->prepare (44100.0, 256);
    second->prepare (48000.0, 512);
    double phaseA = 0.0, phaseB = 0.0;
    for (int block = 0; block < 20; ++block)
    {
        StereoBuffers a (256), b (512);
        a.fillSine (phaseA, 1000.0, 44100.0, 0.5f);
        b.fillSine (phaseB, 1000.0, 48000.0, 0.5f);
        plugin->processReplacing (a.getInputs(), a.getOutputs(), 256);
        second->processReplacing (b.getInputs(), b.getOutputs(), 512);
        ASSERT_TRUE (a.outputsWrittenAndFinite());
        ASSERT_TRUE (b.outputsWrittenAndFinite());
    }

    // The first one made goes first; the other carries on.
    plugin->close();
    StereoBuffers b (512);
    b.fillSine (phaseB, 1000.0, 48000.0, 0.5f);
    second->processReplacing (b.getInputs(), b.getOutputs(), 512);
    // The remaining instance has not been prepared again: whatever it needs from the library must
    // outlive the closing of the first.
    EXPECT_TRUE (b.outputsWrittenAndFinite());
    EXPECT_EQ (second->getText (effGetEffectName), pluginName);
}

TEST_F (HostTest, OpenAndCloseRepeatedly)
{
    (void) processSine (*plugin, {});
    plugin->close();

    // Warmed up once, so that what the framework keeps for the process is already there.
    const auto cycle = [] {
        // With the fixture's instance already closed, every cycle goes from no open instance to
        // one and back to none.
        auto instance = openInstance();
        // A failure returns only from the lambda: it is recorded, and the remaining cycles still
        // run.
        ASSERT_TRUE (instance->isOpen());
        (void) processSine (*instance, { 44100.0, 512, 1000.0, -6.0f, 2048, 512 });
        instance->close();
    };
    cycle();

    // Taken after the warm-up cycle, so that one-time allocations do not count as growth.
    const auto heapBefore = heapBytesInUse();
    for (int i = 0; i < 8; ++i)
        cycle();
    const auto heapAfter = heapBytesInUse();

    // A negative figure means that no measurement is available. The skip comes after the cycles,
    // so opening and closing are exercised even then.
    if (heapBefore < 0)
        GTEST_SKIP() << "the heap cannot be measured here";

    // Eight lost instances would hold far more than this; what grows here is a one-off.
    EXPECT_LT (heapAfter - heapBefore, 64 * 1024) << "heap grew from " << heapBefore << " to " << heapAfter;
}

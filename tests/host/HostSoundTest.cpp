#include "HostFixture.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
// Host indices of the controls the sound checks set.
enum HostIndex
{
    treshold = 0, attack = 1, release = 2, ratio = 3, outputGain = 4, inputGain = 5, mix = 6, bypass = 8,
    isAutoTreshold = 12, isAutoRatio = 18, isAutoAttack = 24, isAutoRelease = 30,
    preamp = 33, limiter = 34, autoMakeup = 35
};

// Only the compressor in the road: −30 dB, 4:1, fastest attack, slowest release, all wet.
// A mode switched off puts its control back to its stored value once the switch has
// reached the engine (through the message thread) and a block has run, so the modes go off
// first and the controls are set after that has happened.
void setPlainCompressor (VstInstance& instance)
{
    for (const auto index : { isAutoTreshold, isAutoRatio, isAutoAttack, isAutoRelease })
        instance.setParameter (index, 0.0f);

    instance.prepare (48000.0, 512);
    StereoBuffers buffers (512);
    double phase = 0.0;
    for (int block = 0; block < 40; ++block)
    {
        buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
        instance.processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    const struct { int index; float normalised; } settings[] = {
        { treshold, 0.4f }, { ratio, 0.2f }, { attack, 0.0f }, { release, 1.0f }, { mix, 1.0f },
        { inputGain, 0.5f }, { outputGain, 0.5f }, { bypass, 0.0f },
        { preamp, 0.0f }, { limiter, 0.0f }, { autoMakeup, 0.0f },
    };
    // On a loaded machine a switch-off can reach the engine after the settings, and put a
    // control back to its stored value: set them again until they hold.
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        for (const auto& s : settings)
            instance.setParameter (s.index, s.normalised);
        for (int block = 0; block < 10; ++block)
        {
            buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
            instance.processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        bool held = true;
        for (const auto& s : settings)
            held = held && std::abs (instance.getParameter (s.index) - s.normalised) < 1.0e-6f;
        if (held)
            return;
    }
}
} // namespace

TEST_F (HostTest, SteadySineIsCompressedAndBypassPassesItUnchanged)
{
    setPlainCompressor (*plugin);

    SineRun run;
    run.sampleRate = 48000.0;
    run.blockSize = 512;
    run.levelDb = 0.0f;
    run.totalSamples = 200 * 512;
    run.measureSamples = 512;
    EXPECT_NEAR (gainToDecibels (processSine (*plugin, run)), -22.5f, 0.5f);

    plugin->setParameter (bypass, 1.0f);
    StereoBuffers buffers (512);
    double phase = 0.0;
    for (int block = 0; block < 4; ++block)
    {
        buffers.fillSine (phase, 1000.0, 48000.0, 1.0f);
        plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), 512);
    }

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffers.getOutputs()[channel][i], buffers.getInputs()[channel][i]) << channel << ":" << i;
}

#pragma once

#include "PluginLibrary.h"
#include "VstInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The built plug-in, loaded once per suite, with one opened instance per test and a
// fresh HOME for each test (every instance writes its preset tree under Documents).
// A new host check is a TEST_F on this fixture; further instances come from openInstance.
class HostTest : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    HostTest();
    void SetUp() override;

    [[nodiscard]] static std::unique_ptr<VstInstance> openInstance();
    // An exported entry point of the loaded plug-in by its symbol name; null when absent.
    [[nodiscard]] static VstEntryPoint findEntryPoint (const char* symbol);

    TemporaryFolder home;
    std::unique_ptr<VstInstance> plugin;
};

// The built plug-in's path, or the one DUSKHARROW_VST names.
[[nodiscard]] std::string pluginPath();

[[nodiscard]] float decibelsToGain (float decibels);
[[nodiscard]] float gainToDecibels (float gain);

// Two channels for one processReplacing call. Outputs start as NaN so that a sample the
// plug-in leaves unwritten shows; a guard after every channel must stay untouched.
class StereoBuffers
{
public:
    explicit StereoBuffers (int numSamples);

    [[nodiscard]] int getNumSamples() const noexcept { return numSamples; }
    [[nodiscard]] float** getInputs() noexcept { return inputPointers; }
    [[nodiscard]] float** getOutputs() noexcept { return outputPointers; }

    // The same sine on both inputs, continuing from `phase` (radians, advanced).
    void fillSine (double& phase, double frequencyHz, double sampleRate, float amplitude);
    void resetOutputs();

    [[nodiscard]] bool outputsWrittenAndFinite() const;
    [[nodiscard]] bool guardsIntact() const;
    [[nodiscard]] bool inputsUnchanged() const;
    [[nodiscard]] float outputPeak (int fromSample = 0) const;

private:
    static constexpr int guardSamples = 64;

    int numSamples;
    std::vector<float> inputs[2], outputs[2], inputCopies[2];
    float* inputPointers[2] {};
    float* outputPointers[2] {};
};

struct SineRun
{
    double sampleRate = 44100.0;
    int blockSize = 512;
    double frequencyHz = 1000.0;
    float levelDb = -6.0f;
    int totalSamples = 44100;
    int measureSamples = 4410; // the peak is taken over the last this many samples
};

// Prepares the instance for the run's rate and block size, plays the sine through it
// and answers the output peak (linear, the louder channel) over the run's measured tail.
[[nodiscard]] float processSine (VstInstance& instance, const SineRun& run);

/*
 * Opens the plug-in library once for a suite and plays sines through its instances, with buffers
 * that show what a call wrote. One function-local pointer holds the library: SetUpTestSuite fills
 * it, the instance and symbol lookups read it, and TearDownTestSuite empties it. The order matters
 * before each test, because the home folder must be redirected before SetUp opens the instance.
 * StereoBuffers carries signal and guards for one block size, and processSine uses it to turn a
 * whole run into a single peak.
 */
#include "HostFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
// The suite's setup and teardown are static and have no fixture object to keep the library in. The
// reference lets them assign and reset the one pointer.
std::unique_ptr<PluginLibrary>& loadedLibrary()
{
    static std::unique_ptr<PluginLibrary> library;
    return library;
}

// An ordinary number, since guardsIntact compares with ==, which a NaN would never satisfy.
constexpr float guardValue = 12345.0f;
constexpr double twoPi = 6.283185307179586;
} // namespace

// The build passes the plug-in's path; DUSKHARROW_VST overrides it (a Windows path under Wine).
std::string pluginPath()
{
    // A variable set to empty text counts as unset.
    if (const char* overridden = std::getenv ("DUSKHARROW_VST"); overridden != nullptr && *overridden != 0)
        return overridden;
    return DUSKHARROW_VST_PATH;
}

void HostTest::SetUpTestSuite()
{
    loadedLibrary() = std::make_unique<PluginLibrary> (pluginPath());
}

void HostTest::TearDownTestSuite()
{
    loadedLibrary().reset();
}

HostTest::HostTest()
{
    setHomeFolder (home.getPath());
}

void HostTest::SetUp()
{
    ASSERT_FALSE (home.getPath().empty());
    const auto& library = loadedLibrary();
    ASSERT_TRUE (library != nullptr && library->isLoaded()) << pluginPath() << ": " << library->getError();
    // Checked before openInstance hands the symbol on as a function to call; a failed ASSERT here
    // also keeps the test body from running.
    ASSERT_NE (library->findSymbol ("VSTPluginMain"), nullptr);

    plugin = openInstance();
    ASSERT_TRUE (plugin->isOpen());
}

std::unique_ptr<VstInstance> HostTest::openInstance()
{
    return std::make_unique<VstInstance> (findEntryPoint ("VSTPluginMain"));
}

VstEntryPoint HostTest::findEntryPoint (const char* symbol)
{
    const auto& library = loadedLibrary();
    return library != nullptr ? reinterpret_cast<VstEntryPoint> (library->findSymbol (symbol)) : nullptr;
}

float decibelsToGain (float decibels)
{
    return std::pow (10.0f, decibels / 20.0f);
}

float gainToDecibels (float gain)
{
    // A NaN fails the comparison as well and comes out as minus infinity.
    return gain > 0.0f ? 20.0f * std::log10 (gain) : -std::numeric_limits<float>::infinity();
}

StereoBuffers::StereoBuffers (int numSamplesIn) : numSamples (numSamplesIn)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        // The vectors are never resized after this, which keeps the raw pointers valid.
        inputs[channel].assign ((size_t) (numSamples + guardSamples), guardValue);
        outputs[channel].assign ((size_t) (numSamples + guardSamples), guardValue);
        inputCopies[channel] = inputs[channel];
        inputPointers[channel] = inputs[channel].data();
        outputPointers[channel] = outputs[channel].data();
    }
    resetOutputs();
}

void StereoBuffers::fillSine (double& phase, double frequencyHz, double sampleRate, float amplitude)
{
    const double step = twoPi * frequencyHz / sampleRate;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto sample = static_cast<float> (amplitude * std::sin (phase));
        inputs[0][(size_t) i] = inputs[1][(size_t) i] = sample;
        // Wrapped so that long runs lose no precision; at 1000 Hz and 48000 Hz a cycle takes 48
        // samples.
        phase = std::fmod (phase + step, twoPi);
    }
    for (int channel = 0; channel < 2; ++channel)
        inputCopies[channel] = inputs[channel];
}

void StereoBuffers::resetOutputs()
{
    for (auto& output : outputs)
        std::fill (output.begin(), output.begin() + numSamples, std::numeric_limits<float>::quiet_NaN());
}

bool StereoBuffers::outputsWrittenAndFinite() const
{
    // Outputs become NaN only at construction or through resetOutputs, so a reused buffer still
    // holds the previous block's samples.
    for (const auto& output : outputs)
        if (! std::all_of (output.begin(), output.begin() + numSamples, [] (float s) { return std::isfinite (s); }))
            return false;
    return true;
}

bool StereoBuffers::guardsIntact() const
{
    // The arrays decay to pointers to their first vector, hence the inner loop over two channels.
    for (const auto* channels : { inputs, outputs })
        for (int channel = 0; channel < 2; ++channel)
            if (! std::all_of (channels[channel].begin() + numSamples, channels[channel].end(),
                               [] (float s) { return s == guardValue; }))
                return false;
    return true;
}

bool StereoBuffers::inputsUnchanged() const
{
    return inputs[0] == inputCopies[0] && inputs[1] == inputCopies[1];
}

float StereoBuffers::outputPeak (int fromSample) const
{
    float peak = 0.0f;
    for (const auto& output : outputs)
        for (int i = std::max (0, fromSample); i < numSamples; ++i)
        {
            // std::max would drop a NaN and keep the old peak, so it is answered at once.
            if (! std::isfinite (output[(size_t) i]))
                return std::numeric_limits<float>::quiet_NaN();
            peak = std::max (peak, std::abs (output[(size_t) i]));
        }
    return peak;
}

float processSine (VstInstance& instance, const SineRun& run)
{
    instance.prepare (run.sampleRate, run.blockSize);

    StereoBuffers buffers (run.blockSize);
    const auto amplitude = decibelsToGain (run.levelDb);
    // By default 44100 - 4410 = 39690: the block starting at 39424 is measured from its sample
    // 266. A tail longer than the run gives a negative start, which is clamped to 0 below.
    const int measureFrom = run.totalSamples - run.measureSamples;
    double phase = 0.0;
    float peak = 0.0f;

    for (int done = 0; done < run.totalSamples; done += run.blockSize)
    {
        // The last block may be short: 44100 samples in blocks of 512 leave 68.
        const int count = std::min (run.blockSize, run.totalSamples - done);
        buffers.fillSine (phase, run.frequencyHz, run.sampleRate, amplitude);
        instance.processReplacing (buffers.getInputs(), buffers.getOutputs(), count);

        if (done + count > measureFrom)
        {
            // Only the first `count` samples of the buffers belong to this call.
            for (auto* output : { buffers.getOutputs()[0], buffers.getOutputs()[1] })
                for (int i = std::max (0, measureFrom - done); i < count; ++i)
                {
                    if (! std::isfinite (output[i]))
                        return std::numeric_limits<float>::quiet_NaN();
                    peak = std::max (peak, std::abs (output[i]));
                }
        }
    }
    return peak;
}

#include "engine/BlockKernels.h"
#include "engine/CompressorEngine.h"
#include "engine/PluginProcessor.h"
#include "tests/TestHelpers.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int signalBlocks = 375; // 4 s

// Four seconds of something like a mix: a decaying kick every half second, noise hats,
// a bass line whose level swells, different on the two channels.
juce::AudioBuffer<float> makeMusic()
{
    juce::AudioBuffer<float> music (2, signalBlocks * blockSize);
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    const double twoPi = juce::MathConstants<double>::twoPi;

    for (int i = 0; i < music.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        const double beat = std::fmod (t, 0.5);
        const double kick = std::exp (-beat * 18.0) * std::sin (twoPi * (50.0 + 80.0 * std::exp (-beat * 30.0)) * beat);
        const double hat = std::fmod (t, 0.125) < 0.02 ? 0.15 * std::exp (-std::fmod (t, 0.125) * 200.0) : 0.0;
        const double bass = (0.1 + 0.25 * (0.5 + 0.5 * std::sin (twoPi * 0.3 * t))) * std::sin (twoPi * 82.4 * t);
        music.setSample (0, i, (float) (0.8 * kick + bass + hat * noise (random)));
        music.setSample (1, i, (float) (0.7 * kick + 0.8 * bass + hat * noise (random)));
    }
    return music;
}

const juce::AudioBuffer<float>& music()
{
    static const auto signal = makeMusic();
    return signal;
}

enum class Road
{
    compressorOnly,
    everything,
    bypass
};

void runRoad (benchmark::State& state, Road road, bool deliverMessages)
{
    // The argument picks the build of the block kernels: 0 the baseline, 1 x86-64-v3.
    const auto build = state.range (0) == 0 ? blockKernels::Build::baseline : blockKernels::Build::x86V3;
    const auto previous = blockKernels::activeBuild();
    if (! blockKernels::useBuild (build))
    {
        state.SkipWithError ("this processor lacks the build");
        return;
    }
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    const auto& parameters = processor.getParameterList();
    const auto set = [&] (int index, float value) {
        auto& parameter = *parameters[(size_t) index];
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    };

    const bool on = road == Road::everything;
    for (const int index : { Preamp, Limiter, AutoMakeup, IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease })
        set (index, on ? 1.0f : 0.0f);
    set (Bypass, road == Road::bypass ? 1.0f : 0.0f);
    set (Treshold, -24.0f);
    set (Ratio, 4.0f);
    set (Attack, 10.0f);
    set (Release, 80.0f);
    set (Mix, 100.0f);

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, music(), ch, position * blockSize, blockSize);
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        position = (position + 1) % signalBlocks;

        if (deliverMessages)
        {
            // The attachments' updates, as the host's message thread delivers them.
            state.PauseTiming();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
            state.ResumeTiming();
        }
    }

    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    blockKernels::useBuild (previous);
}
} // namespace

// Named for the engine, so that --benchmark_filter=Engine picks the roads.
static void BM_EngineCompressorOnly (benchmark::State& state) { runRoad (state, Road::compressorOnly, false); }
static void BM_EngineEverythingOn (benchmark::State& state) { runRoad (state, Road::everything, false); }
static void BM_EngineEverythingOnMessagesDelivered (benchmark::State& state) { runRoad (state, Road::everything, true); }
static void BM_EngineBypass (benchmark::State& state) { runRoad (state, Road::bypass, false); }

BENCHMARK (BM_EngineCompressorOnly)->ArgName ("x86v3")->Arg (0)->Arg (1);
BENCHMARK (BM_EngineEverythingOn)->ArgName ("x86v3")->Arg (0)->Arg (1);
BENCHMARK (BM_EngineEverythingOnMessagesDelivered)->ArgName ("x86v3")->Arg (0)->Arg (1)->Iterations (3000);
BENCHMARK (BM_EngineBypass)->ArgName ("x86v3")->Arg (0)->Arg (1);

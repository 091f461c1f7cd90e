/*
 * Times the plugin processor's processBlock over a looping four-second stereo signal, once for
 * each registered combination of road and arguments. Each registered function passes a road to
 * runRoad, which selects a kernel build, sets up a fresh processor, feeds it one block per
 * iteration and reports the time per frame. The active kernel build outlives a run, so runRoad
 * puts back the one it found.
 */
#include "engine/BlockKernels.h"
#include "engine/CompressorEngine.h"
#include "engine/PluginProcessor.h"
#include "tests/TestHelpers.h"
#include "tests/bench/BenchMusic.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = benchMusic::sampleRate;
constexpr int musicBlocks = 375, musicBlockSize = 512; // 4 s

// Four seconds of the benchmarks' music.
juce::AudioBuffer<float> makeMusic()
{
    const auto channels = benchMusic::make (musicBlocks * musicBlockSize);
    juce::AudioBuffer<float> music (2, musicBlocks * musicBlockSize);
    for (int ch = 0; ch < 2; ++ch)
        music.copyFrom (ch, 0, channels[(size_t) ch].data(), music.getNumSamples());
    return music;
}

const juce::AudioBuffer<float>& music()
{
    // Made on the first call and kept, so later runs reuse the same samples.
    static const auto signal = makeMusic();
    return signal;
}

// compressorOnly and bypass both leave the optional stages off; they differ only in the Bypass
// parameter.
enum class Road
{
    compressorOnly,
    everything,
    bypass
};

void runRoad (benchmark::State& state, Road road, bool deliverMessages)
{
    // The arguments: the build of the block kernels (0 the baseline, 1 x86-64-v3) and the
    // block size (512 unless given).
    const auto build = state.range (0) == 0 ? blockKernels::Build::baseline : blockKernels::Build::x86V3;
    const int blockSize = state.range (1) > 0 ? (int) state.range (1) : musicBlockSize;
    // Whole blocks in the signal: 192000 frames give 375 blocks of 512 or 6000 of 32. Rounding
    // down keeps the last copy inside the signal.
    const int signalBlocks = musicBlocks * musicBlockSize / blockSize;
    const auto previous = blockKernels::activeBuild();
    if (! blockKernels::useBuild (build))
    {
        state.SkipWithError ("this processor lacks the build");
        return;
    }
    // Must be declared before the processor: HOME then points at the temporary folder before
    // construction and until after destruction.
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    const auto& parameters = processor.getParameterList();
    const auto set = [&] (int index, float value) {
        auto& parameter = *parameters[(size_t) index];
        // Callers pass values in the parameter's own units, such as -24 for Treshold; the
        // host-facing setter takes 0 to 1.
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

    // prepareToPlay does not itself store the rate and block size that the base class getters
    // return, so they are set first.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    for (auto _ : state)
    {
        // processBlock overwrites its buffer, so each iteration needs fresh input; this copy is
        // part of the measured time.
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

    // Rate and invert together give seconds per frame: 512-frame blocks taking 5.12 microseconds
    // each show as 10 ns.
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

// The product makes four runs, each build with blocks of 32 and 512.
BENCHMARK (BM_EngineCompressorOnly)->ArgNames ({ "x86v3", "block" })->ArgsProduct ({ { 0, 1 }, { 32, 512 } });
BENCHMARK (BM_EngineEverythingOn)->ArgNames ({ "x86v3", "block" })->ArgsProduct ({ { 0, 1 }, { 32, 512 } });
BENCHMARK (BM_EngineEverythingOnMessagesDelivered)->ArgName ("x86v3")->Arg (0)->Arg (1)->Iterations (3000);
BENCHMARK (BM_EngineBypass)->ArgName ("x86v3")->Arg (0)->Arg (1);

/*
 * Times single pieces of the audio path without a processor or host around them: two whole stages,
 * the level kernels and the detector with its gain computer. Each benchmark first selects a kernel
 * build through BenchBuild, which holds it until the function returns, and gives up if the machine
 * can't run it. Setup then happens outside the timed loop, and the frames handled are turned into
 * a time per stereo frame, so that 32- and 512-sample blocks compare directly. The selected build
 * is shared by the whole program, so a benchmark must put it back before the next one starts.
 */
#include "engine/BlockKernels.h"
#include "engine/OutputLimiter.h"
#include "engine/PreampFilter.h"
#include "tests/bench/BenchMusic.h"

#include <benchmark/benchmark.h>

// The preamp and the limiter on their own, in ns per stereo frame, with the settings the
// processor gives them. Arguments: the build (0 the baseline, 1 x86-64-v3), the block size.
namespace
{
// Runs the build that the first argument names for the scope.
class BenchBuild
{
public:
    explicit BenchBuild (benchmark::State& state)
        : previous (blockKernels::activeBuild()),
          available (blockKernels::useBuild (state.range (0) == 0 ? blockKernels::Build::baseline : blockKernels::Build::x86V3))
    {
        // Reporting the error doesn't end the caller, so each user must also test available and
        // return before its setup.
        if (! available)
            state.SkipWithError ("this processor lacks the build");
    }
    ~BenchBuild() { blockKernels::useBuild (previous); }

    // Members initialise in declaration order: previous has to stay above available, or it would
    // record the build just selected instead of the one to restore.
    const blockKernels::Build previous;
    const bool available;
};

template <typename Stage>
void runStage (benchmark::State& state, Stage& stage)
{
    const BenchBuild build (state);
    if (! build.available)
        return;

    const int blockSize = (int) state.range (1);
    // Static, so the signal is generated once for each stage type and not again whenever the
    // library calls the function to settle its iteration count.
    static const auto music = benchMusic::make (1 << 16);
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    stage.prepare ({ benchMusic::sampleRate, (juce::uint32) blockSize, 2 });
    size_t position = 0;

    for (auto _ : state)
    {
        // The copy costs far less than a sample's stage: no pause, whose own cost would not.
        std::copy_n (music[0].begin() + (std::ptrdiff_t) position, blockSize, left.begin());
        std::copy_n (music[1].begin() + (std::ptrdiff_t) position, blockSize, right.begin());
        // Wrapping at the length less one block keeps the next copy inside the signal: with 65536
        // samples and blocks of 512 the modulus is 65024, so the last start is 64512. The signal
        // must be longer than a block, or the modulus would be zero.
        position = (position + (size_t) blockSize) % (music[0].size() - (size_t) blockSize);
        stage.processChannels (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
    }

    // Rate and invert together give seconds per frame: 1000 iterations of 512 frames in 5.12 ms
    // come out as 10 ns.
    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

static void BM_StagePreamp (benchmark::State& state)
{
    PreampFilter preamp;
    preamp.setCutoffFrequencyHz (13000.0f);
    preamp.setResonance (0.0f);
    preamp.setDrive (2.2f);
    runStage (state, preamp);
}

static void BM_StageLimiter (benchmark::State& state)
{
    // The settings go in before runStage prepares the stage. At 1000:1 a level 10 dB over the
    // threshold ends only 0.01 dB over it.
    OutputLimiter limiter;
    limiter.setThreshold (0.0f);
    limiter.setRatio (1000.0f);
    limiter.setAttack (0.005f);
    limiter.setRelease (0.005f);
    runStage (state, limiter);
}

BENCHMARK (BM_StagePreamp)->ArgNames ({ "x86v3", "block" })->ArgsProduct ({ { 0, 1 }, { 32, 512 } });
BENCHMARK (BM_StageLimiter)->ArgNames ({ "x86v3", "block" })->ArgsProduct ({ { 0, 1 }, { 32, 512 } });

// A block's levels: both channels' sums of squares and peaks, in one pass and in four.
static void BM_StageLevels (benchmark::State& state)
{
    const BenchBuild build (state);
    if (! build.available)
        return;
    const int blockSize = (int) state.range (1);
    const bool onePass = state.range (2) != 0;
    // The signal is const and exactly one block long, so each pass reads the same samples and
    // needs no copy.
    const auto music = benchMusic::make (blockSize);
    blockKernels::Levels levels {};

    for (auto _ : state)
    {
        if (onePass)
        {
            blockKernels::levelsStereo (music[0].data(), music[1].data(), blockSize, levels);
        }
        else
        {
            levels.sumOfSquares[0] = blockKernels::sumOfSquares (music[0].data(), blockSize);
            levels.sumOfSquares[1] = blockKernels::sumOfSquares (music[1].data(), blockSize);
            levels.peak[0] = blockKernels::absolutePeak (music[0].data(), blockSize);
            levels.peak[1] = blockKernels::absolutePeak (music[1].data(), blockSize);
        }
        // Keeps all four results alive, so neither variant can have part of its work dropped.
        benchmark::DoNotOptimize (levels);
    }

    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (BM_StageLevels)->ArgNames ({ "x86v3", "block", "onePass" })->ArgsProduct ({ { 0, 1 }, { 32, 512 }, { 0, 1 } });

// The compressor's detector and gain computer on a block of both channels.
static void BM_StageDetectAndGain (benchmark::State& state)
{
    const BenchBuild build (state);
    if (! build.available)
        return;
    const int blockSize = (int) state.range (1);
    const auto music = benchMusic::make (blockSize);
    std::vector<float> envelope0 ((size_t) blockSize), envelope1 ((size_t) blockSize), wet0 ((size_t) blockSize), wet1 ((size_t) blockSize);
    const std::vector<float> treshold ((size_t) blockSize, -30.0f), ratio ((size_t) blockSize, 4.0f);
    const blockKernels::GainChannels channels { music[0].data(), music[1].data(), envelope0.data(), envelope1.data(),
                                                music[0].data(), music[1].data(), wet0.data(), wet1.data() };
    // Declared outside the loop, so what the kernel leaves in them is where the next pass starts.
    float y0 = 0.5f, y1 = 0.5f;

    for (auto _ : state)
    {
        blockKernels::detectAndComputeGainStereo (channels, treshold.data(), ratio.data(), blockSize, 0.99f, 0.9999f, y0, y1);
        benchmark::DoNotOptimize (wet0.data());
        benchmark::DoNotOptimize (y0);
    }

    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (BM_StageDetectAndGain)->ArgNames ({ "x86v3", "block" })->ArgsProduct ({ { 0, 1 }, { 32, 512 } });

#include "EngineFixture.h"

#include "engine/BlockKernels.h"
#include "engine/OutputLimiter.h"
#include "engine/PreampFilter.h"

#include <random>

namespace
{
using blockKernels::Build;

// Runs the given build for the scope, then the one that ran before.
class ScopedBuild
{
public:
    explicit ScopedBuild (Build build) : previous (blockKernels::activeBuild()), available (blockKernels::useBuild (build)) {}
    ~ScopedBuild() { blockKernels::useBuild (previous); }

    const Build previous;
    const bool available;
};

// Something like music at the given peak: two partials, a swell and noise, different on
// the two channels, so that the stages see rising and falling levels.
juce::AudioBuffer<float> music (int samples, float peak, double rate, unsigned seed = 3)
{
    juce::AudioBuffer<float> block (2, samples);
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    const double twoPi = juce::MathConstants<double>::twoPi;
    for (int i = 0; i < samples; ++i)
    {
        const double t = i / rate;
        const double swell = 0.5 + 0.5 * std::sin (twoPi * 3.0 * t);
        const double tone = 0.6 * std::sin (twoPi * 110.0 * t) + 0.3 * std::sin (twoPi * 3520.0 * t);
        block.setSample (0, i, (float) (peak * swell * (tone + 0.1 * noise (random))));
        block.setSample (1, i, (float) (peak * (1.0 - swell) * (tone + 0.1 * noise (random))));
    }
    return block;
}

struct Difference
{
    float largest = 0.0f;         // of any sample
    float largestRelative = 0.0f; // of any sample, against the reference sample
    float peak = 0.0f;            // of the reference
};

Difference differenceOf (const juce::AudioBuffer<float>& ours, const juce::AudioBuffer<float>& reference)
{
    Difference d;
    for (int ch = 0; ch < reference.getNumChannels(); ++ch)
        for (int i = 0; i < reference.getNumSamples(); ++i)
        {
            const float expected = reference.getSample (ch, i);
            const float difference = std::abs (ours.getSample (ch, i) - expected);
            d.largest = std::max (d.largest, difference);
            if (expected != 0.0f)
                d.largestRelative = std::max (d.largestRelative, difference / std::abs (expected));
            else if (difference != 0.0f)
                d.largestRelative = std::numeric_limits<float>::infinity();
            d.peak = std::max (d.peak, std::abs (expected));
        }
    return d;
}

// Runs a stage of the framework and ours on the same music, in 512-sample blocks.
template <typename Reference, typename Ours>
Difference compareStages (Reference& reference, Ours& ours, double rate, float level)
{
    const juce::dsp::ProcessSpec spec { rate, 512, 2 };
    reference.prepare (spec);
    ours.prepare (spec);

    auto expected = music (4096, level, rate);
    auto actual = expected;
    juce::dsp::AudioBlock<float> expectedBlock (expected), actualBlock (actual);
    for (size_t start = 0; start < 4096; start += 512)
    {
        auto a = expectedBlock.getSubBlock (start, 512);
        auto b = actualBlock.getSubBlock (start, 512);
        reference.process (juce::dsp::ProcessContextReplacing<float> (a));
        ours.process (juce::dsp::ProcessContextReplacing<float> (b));
    }
    return differenceOf (actual, expected);
}

std::vector<Build> availableBuilds()
{
    std::vector<Build> builds;
    for (const auto build : { Build::baseline, Build::x86V3 })
        if (blockKernels::isAvailable (build))
            builds.push_back (build);
    return builds;
}

const char* nameOf (Build build)
{
    return build == Build::baseline ? "baseline" : "x86-64-v3";
}
} // namespace

TEST (KernelBuilds, TheProcessorsBestBuildRunsUnlessATestAsksForTheBaseline)
{
    EXPECT_TRUE (blockKernels::isAvailable (Build::baseline));
    const char* forced = std::getenv ("DUSKHARROW_TEST_KERNELS");
    const bool baselineForced = forced != nullptr && std::string (forced) == "baseline";
    const auto expected = blockKernels::isAvailable (Build::x86V3) && ! baselineForced ? Build::x86V3 : Build::baseline;
    EXPECT_EQ (blockKernels::activeBuild(), expected);

    {
        const ScopedBuild baseline (Build::baseline);
        EXPECT_EQ (blockKernels::activeBuild(), Build::baseline);
    }
    EXPECT_EQ (blockKernels::activeBuild(), expected);
}

// The preamp's ladder is the framework's, operation for operation: the baseline build
// gives the very same samples. The x86-64-v3 build fuses multiplies and adds, sums the
// stages from the old states in another order and reads the feedback's share of the next
// table index from a scaled copy of the table, so the saturation table's index (resolved
// to 2^-17, about 6e-7 at the table's input) and each stage round differently; the
// resonance loop carries such a difference for a few samples. 2e-5 of full scale
// (-94 dB) bounds that with room (8e-6 seen at most); a wrong coefficient or a stage out
// of order shows at -40 dB or worse. The cases take both of that build's ways of keeping
// the index on the table.
TEST (KernelBuilds, PreampMatchesTheFrameworksLadderFilter)
{
    for (const auto build : availableBuilds())
    {
        SCOPED_TRACE (nameOf (build));
        const ScopedBuild running (build);
        for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
            for (const float drive : { 1.0f, 2.2f, 6.0f })
                for (const float resonance : { 0.0f, 0.4f, 0.9f })
                    for (const float cutoff : { 80.0f, 2000.0f, 13000.0f })
                        for (const float level : { 0.1f, 1.0f, 3.0f })
                        {
                            juce::dsp::LadderFilter<float> reference;
                            PreampFilter ours;
                            reference.setMode (juce::dsp::LadderFilterMode::LPF12);
                            reference.setCutoffFrequencyHz (std::min (cutoff, (float) rate * 0.45f));
                            ours.setCutoffFrequencyHz (std::min (cutoff, (float) rate * 0.45f));
                            reference.setResonance (resonance);
                            ours.setResonance (resonance);
                            reference.setDrive (drive);
                            ours.setDrive (drive);

                            const auto d = compareStages (reference, ours, rate, level);
                            const float bound = build == Build::baseline ? 0.0f : 2.0e-5f * std::max (1.0f, d.peak);
                            ASSERT_LE (d.largest, bound) << "rate " << rate << " drive " << drive << " resonance "
                                                         << resonance << " cutoff " << cutoff << " level " << level;
                        }
    }
}

// The limiter's envelope is the framework's recursion, rounded the same way in both
// builds; its gain, (env / threshold)^(1/ratio - 1), is computed in double precision
// and rounded once, as the library's powf rounds its result: the two gains are at most
// one float rounding apart, and the limited sample, a product with that gain, at most
// two (2.4e-7 of the sample).
TEST (KernelBuilds, LimiterMatchesTheFrameworksCompressor)
{
    for (const auto build : availableBuilds())
    {
        SCOPED_TRACE (nameOf (build));
        const ScopedBuild running (build);
        for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
            for (const float thresholdDb : { 0.0f, -12.0f, -40.0f })
                for (const float ratio : { 1.0f, 3.0f, 1000.0f })
                    for (const float timeMs : { 0.0f, 0.005f, 2.0f, 80.0f })
                        for (const float level : { 0.5f, 1.5f, 8.0f })
                        {
                            juce::dsp::Compressor<float> reference;
                            OutputLimiter ours;
                            reference.setThreshold (thresholdDb);
                            ours.setThreshold (thresholdDb);
                            reference.setRatio (ratio);
                            ours.setRatio (ratio);
                            reference.setAttack (timeMs);
                            ours.setAttack (timeMs);
                            reference.setRelease (timeMs * 3.0f);
                            ours.setRelease (timeMs * 3.0f);

                            const auto d = compareStages (reference, ours, rate, level);
                            ASSERT_LE (d.largestRelative, 2.4e-7f) << "rate " << rate << " threshold " << thresholdDb
                                                                    << " ratio " << ratio << " time " << timeMs
                                                                    << " level " << level;
                        }
    }
}

// The saturation table is read at an index made from the sample: a sample that is not a
// number must still land on the table, in either build.
TEST (KernelBuilds, PreampReadsItsTableOnlyInsideItWhateverTheSample)
{
    for (const auto build : availableBuilds())
    {
        SCOPED_TRACE (nameOf (build));
        const ScopedBuild running (build);
        PreampFilter preamp;
        preamp.setDrive (2.2f);
        preamp.prepare ({ 48000.0, 8, 2 });
        const float inf = std::numeric_limits<float>::infinity();
        float left[] { std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1.0e30f, 0.5f, 0.0f, 0.0f, 0.0f };
        float right[] { inf, -inf, 3.0e38f, -1.0e-30f, 0.0f, 0.0f, 0.0f, 0.0f };
        preamp.processChannels (left, right, 8);
        for (const float x : right)
            EXPECT_TRUE (std::isfinite (x));
    }
}

// Sums of squares add up sixteen partial sums, each sample's square rounded to a float
// first, the samples after the last sixteen into the first, then pairwise; the meters
// and the automatic modes read them, so both builds and the one-pass kernel of two
// channels give the very same sums, and the same peaks (a NaN wins, as a larger bit
// pattern).
TEST (KernelBuilds, LevelsOfTwoChannelsInOnePassAreEachChannelsOwn)
{
    const auto reference = [] (const std::vector<float>& x) {
        double partial[16] {};
        size_t i = 0;
        for (; i + 16 <= x.size(); i += 16)
            for (size_t k = 0; k < 16; ++k)
                partial[k] += (double) (x[i + k] * x[i + k]);
        for (; i < x.size(); ++i)
            partial[0] += (double) (x[i] * x[i]);
        for (size_t width = 8; width > 0; width /= 2)
            for (size_t k = 0; k < width; ++k)
                partial[k] += partial[k + width];
        return partial[0];
    };

    std::mt19937 random (5);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    for (const auto build : availableBuilds())
    {
        SCOPED_TRACE (nameOf (build));
        const ScopedBuild running (build);
        for (const int n : { 0, 1, 15, 16, 17, 31, 33, 512, 1000 })
            for (const float special : { 0.0f, 1.0e30f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() })
            {
                std::vector<float> left ((size_t) n), right ((size_t) n);
                for (int i = 0; i < n; ++i)
                {
                    // Squares across some fifty binades: any other order of the additions
                    // rounds differently.
                    left[(size_t) i] = std::ldexp (sample (random), (i * 7) % 50 - 25);
                    right[(size_t) i] = std::ldexp (sample (random), (i * 11) % 50 - 25);
                }
                if (n > 0)
                    right[(size_t) (n * 2 / 3)] = special; // also in the samples after the last sixteen

                blockKernels::Levels levels {};
                blockKernels::levelsStereo (left.data(), right.data(), n, levels);
                for (int ch = 0; ch < 2; ++ch)
                {
                    const auto& x = ch == 0 ? left : right;
                    const double expected = reference (x);
                    const double separately = blockKernels::sumOfSquares (x.data(), n);
                    const float peak = blockKernels::absolutePeak (x.data(), n);
                    if (std::isnan (expected))
                    {
                        EXPECT_TRUE (std::isnan (levels.sumOfSquares[ch]) && std::isnan (separately)) << "n " << n;
                        EXPECT_TRUE (std::isnan (levels.peak[ch]) && std::isnan (peak)) << "n " << n;
                        continue;
                    }
                    EXPECT_EQ (levels.sumOfSquares[ch], expected) << "n " << n << " channel " << ch;
                    EXPECT_EQ (separately, expected) << "n " << n << " channel " << ch;
                    float largest = 0.0f;
                    for (const float v : x)
                        largest = std::max (largest, std::abs (v));
                    EXPECT_EQ (levels.peak[ch], largest) << "n " << n << " channel " << ch;
                    EXPECT_EQ (peak, largest) << "n " << n << " channel " << ch;
                }
            }
    }
}

using KernelBuildsRoadTest = EngineFixture;

// The whole road with every stage on, once per build. The recursions (detector, limiter
// envelope) round alike in both; fused multiply-adds enter the ramps, the gain computer,
// the mix and the preamp, where each moves a sample by a few float roundings and the
// ladder's resonance loop by a few more (see above). 2^-17 of the peak (-102 dB) bounds
// that with a margin of ten over what is seen; a real fault in either build shows at
// -60 dB or worse.
TEST_F (KernelBuildsRoadTest, BothBuildsGiveTheSameBlocksToFloatRounding)
{
    if (! blockKernels::isAvailable (Build::x86V3))
        GTEST_SKIP() << "this processor runs only the baseline build";

    const auto input = music (48000, 0.9f, sampleRate, 11);
    const auto runAll = [&] (Build build) {
        const ScopedBuild running (build);
        makeProcessor();
        for (const int index : { Preamp, Limiter, AutoMakeup, IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease })
            set (index, 1.0f);
        set (Treshold, -30.0f);
        set (Mix, 80.0f);
        set (InputGain, 6.0f);
        prepare();
        auto output = input;
        for (int start = 0; start + blockSize <= output.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, blockSize);
            runBlock (block);
        }
        return output;
    };

    const auto baseline = runAll (Build::baseline);
    const auto fast = runAll (Build::x86V3);
    const auto d = differenceOf (fast, baseline);
    EXPECT_GT (d.peak, 0.5f);
    EXPECT_LE (d.largest, d.peak * std::ldexp (1.0f, -17));
}

using RateChangeTest = EngineFixture;

// A host that changes the rate between blocks without prepareToPlay: the preamp and the
// limiter take the new rate's coefficients and restart, as after a prepareToPlay at that
// rate. The compressor is mixed out, so that only the stage under test shapes the output.
TEST_F (RateChangeTest, PreampAndLimiterFollowARateChangeBetweenBlocks)
{
    for (const int stage : { Preamp, Limiter })
    {
        SCOPED_TRACE (getParameterName (stage));
        const float peak = stage == Limiter ? 4.0f : 1.5f;
        const auto setUp = [&] {
            set (stage, 1.0f);
            set (Mix, 0.0f);
        };
        makeProcessor();
        setUp();
        prepare (48000.0);
        for (int b = 0; b < 4; ++b)
        {
            auto block = sine (peak, b * blockSize);
            runBlock (block);
        }
        processor->setRateAndBufferSizeDetails (192000.0, blockSize);
        auto changed = sine (peak, 0, blockSize, 9000.0);
        runBlock (changed);

        makeProcessor();
        setUp();
        prepare (192000.0);
        auto fresh = sine (peak, 0, blockSize, 9000.0);
        runBlock (fresh);

        EXPECT_LT (peakOf (fresh, 0), 0.5f * peak); // the stage did work
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (changed.getSample (ch, i), fresh.getSample (ch, i)) << "channel " << ch << " sample " << i;
    }
}

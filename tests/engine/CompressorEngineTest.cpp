/*
 * Checks the compressor engine's gain computer, detector, ramps, mix and level maxima against
 * formulas evaluated here in double precision or against closed-form values. Most tests set
 * parameters, call prepare() and then run blocks straight through the engine with runEngine; those
 * that depend on a rate change, an unannounced block length or the other stages use runBlock,
 * which enters through processBlock. Blocks are processed in place, so a test that needs the input
 * afterwards copies or regenerates it. prepare() also pre-charges the detector, so expected
 * envelopes start from getEnvelope() or from the pre-charge formula, not from zero.
 */
#include "EngineFixture.h"

#include "engine/BlockKernels.h"

#include <limits>

namespace
{
// Static curve with a hard knee, returned as a linear gain. Envelope 0.5 is -6.02 dB; with
// threshold -20 and ratio 2 the result is 0.5 x (-20 + 6.02) = -6.99 dB, a gain of 0.447. The min
// with 0 keeps levels below the threshold at gain 1. The envelope must be above zero when the
// ratio is 1, or 0 times infinity gives NaN.
double gainFor (double envelope, double tresholdDb, double ratio)
{
    const double level = 20.0 * std::log10 (envelope);
    return std::pow (10.0, std::min ((1.0 - 1.0 / ratio) * (tresholdDb - level), 0.0) / 20.0);
}
} // namespace

using CompressorEngineTest = EngineFixture;

TEST_F (CompressorEngineTest, GainComputerOnSteadyInput)
{
    struct Row
    {
        float tresholdDb, ratio, level, expectedGain;
    };
    const Row rows[] = {
        { -10.0f, 4.0f, 1.0f, 0.42169650f }, // (1 - 1/4) (-10 - 0) = -7.5 dB
        { -20.0f, 2.0f, 0.5f, (float) gainFor (0.5, -20.0, 2.0) },
        { -10.0f, 1.0f, 1.0f, 1.0f },  // ratio 1 never compresses
        { 0.0f, 16.0f, 0.25f, 1.0f },  // below the threshold
        { -50.0f, 16.0f, 0.9f, (float) gainFor (0.9, -50.0, 16.0) },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "treshold " << row.tresholdDb << " ratio " << row.ratio << " level " << row.level);
        set (Treshold, row.tresholdDb);
        set (Ratio, row.ratio);
        // Has to come before the setEnvelope calls, because the pre-charge would overwrite the
        // envelopes they set.
        prepare();
        // A detector already at the input's level stays there.
        engine().setEnvelope (0, row.level);
        engine().setEnvelope (1, row.level);

        // Opposite signs on the two channels show that the detector works on the absolute value
        // and that the gain keeps the sample's sign.
        auto block = constant (row.level, -row.level);
        runEngine (block);

        // With the envelope equal to the input the gain is constant over the block, so the first
        // sample of one channel and the last of the other are enough.
        EXPECT_NEAR (block.getSample (0, 0) / row.level, row.expectedGain, 2.0e-6f);
        EXPECT_NEAR (block.getSample (1, blockSize - 1) / -row.level, row.expectedGain, 2.0e-6f);
    }
}

TEST_F (CompressorEngineTest, KernelsAgreeWithTheLibraryMathsToFloatRounding)
{
    // Geometric steps run from -120 dB to almost +40 dB, so the sweep crosses the -100 dB floor,
    // which lies at x = 1e-5. The tolerance is absolute within 1 dB of zero and relative beyond
    // it.
    for (float x = 1.0e-6f; x < 100.0f; x *= 1.37f)
    {
        const float reference = std::max (20.0f * std::log10 (x), -100.0f);
        EXPECT_NEAR (blockKernels::decibels (x), reference, 2.0e-5f * std::max (1.0f, std::abs (reference))) << x;
    }
    // Zero and negative input must give exactly the floor, where a plain log10 would return minus
    // infinity or NaN.
    EXPECT_EQ (blockKernels::decibels (0.0f), -100.0f);
    EXPECT_EQ (blockKernels::decibels (-0.5f), -100.0f);

    // The argument is a power of ten, that is dB / 20: -7.5 dB enters as -0.375 and gives 0.4217.
    // The tolerance scales with the result, so small gains are checked as strictly as those near
    // 1.
    for (float y = 0.0f; y > -40.0f; y -= 0.173f)
        EXPECT_NEAR (blockKernels::exp10NonPositive (y), std::pow (10.0f, y), 3.0e-7f * std::pow (10.0f, y)) << y;
}

TEST_F (CompressorEngineTest, RampsAdvanceOncePerSample)
{
    struct Row
    {
        int index;
        float from, to;
        int rampSamples;
        // A pointer to the getter lets one loop body read either ramp.
        float (CompressorEngine::*current)() const noexcept;
    };
    const Row rows[] = {
        { Treshold, -10.0f, -20.0f, 5760, &CompressorEngine::getCurrentTreshold },
        { Ratio, 4.0f, 8.0f, 5760, &CompressorEngine::getCurrentRatio },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (getParameterName (row.index));
        set (row.index, row.from);
        prepare();
        // Changed after prepare(), so the ramp starts at row.from. After 512 of 5760 steps the
        // threshold is -10 - 10 x 0.0889 = -10.89 dB and the ratio is 4 + 4 x 0.0889 = 4.36.
        set (row.index, row.to);

        auto block = sine (0.5f);
        runEngine (block);

        // Both channels share one ramp: 512 steps, not 1024.
        const float expected = row.from + (row.to - row.from) * (float) blockSize / (float) row.rampSamples;
        EXPECT_NEAR ((engine().*row.current)(), expected, 1.0e-3f); // float steps add up
    }
}

TEST_F (CompressorEngineTest, MixBlendsDryAndCompressed)
{
    const auto input = sine (0.9f);

    // Each run sets the mix before prepare() and so starts from the same detector state with no
    // mix ramp under way. Only then can the three results be compared sample by sample.
    const auto runWithMix = [&] (float mixPercent) {
        set (Mix, mixPercent);
        prepare();
        auto block = input;
        runEngine (block);
        return block;
    };

    const auto wet = runWithMix (100.0f);
    const auto half = runWithMix (50.0f);
    const auto dry = runWithMix (0.0f);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
        {
            EXPECT_EQ (dry.getSample (ch, i), input.getSample (ch, i));
            EXPECT_NEAR (half.getSample (ch, i), 0.5f * (input.getSample (ch, i) + wet.getSample (ch, i)), 1.0e-6f);
        }
    // Without real compression the blend check would hold trivially. A steady 0.9 would get 0.75 x
    // (-10 + 0.92) = -6.8 dB, a gain of about 0.46, so 0.6 leaves room for the moving envelope.
    EXPECT_LT (peakOf (wet, 0), 0.6f * peakOf (input, 0));
}

TEST_F (CompressorEngineTest, DetectorFollowsTheBallisticsFormula)
{
    set (Attack, 10.0f);
    set (Release, 50.0f);
    prepare();

    // One-pole coefficient for a time in milliseconds: at 48 kHz and 10 ms it is exp(-0.01309) =
    // 0.98700, so a^1000 is about 2.1e-6, large enough for a float to tell the charged value from
    // 1.
    const double attack = std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate / 10.0);
    const double release = std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate / 50.0);

    // The pre-charge with 1000 samples of 1.0 leaves 1 - a^1000, not 1.
    const double charged = 1.0 - std::pow (attack, 1000.0);
    EXPECT_NEAR (engine().getEnvelope (0), charged, 1.0e-6);
    EXPECT_NE (engine().getEnvelope (0), 1.0f);

    // A steady level below it decays with the release time.
    auto block = constant (0.01f, 0.01f);
    runEngine (block);
    // The distance to the input shrinks by the release coefficient at each sample: 0.99 x 0.2617
    // after 512 samples, which leaves the envelope near 0.269. The input is at -40 dB, above the
    // gate, so the detector keeps running.
    EXPECT_NEAR (engine().getEnvelope (1), 0.01 + std::pow (release, blockSize) * (charged - 0.01), 1.0e-5);

    // The framework's own filter, run on the same input, agrees sample by sample.
    set (Attack, 3.0f);
    prepare();
    juce::dsp::BallisticsFilter<float> reference;
    reference.setAttackTime (3.0f);
    reference.setReleaseTime (50.0f);
    reference.prepare ({ sampleRate, (juce::uint32) blockSize, 1 });
    // The filter's prepare() clears its state, so the engine's pre-charged envelope is copied in
    // afterwards.
    reference.reset (engine().getEnvelope (0));

    for (int b = 0; b < 4; ++b)
    {
        auto music = sine (b % 2 == 0 ? 0.8f : 0.05f, b * blockSize);
        float expected = 0.0f;
        // Runs before runEngine, which overwrites the block in place. The loud and quiet blocks
        // alternate so that both attack and release are exercised.
        for (int i = 0; i < blockSize; ++i)
            expected = reference.processSample (0, music.getSample (0, i));
        runEngine (music);
        EXPECT_NEAR (engine().getEnvelope (0), expected, 1.0e-6f) << "block " << b;
    }
}

TEST_F (CompressorEngineTest, GateOpensOnTheLouderChannel)
{
    set (Treshold, -30.0f);
    prepare();

    // Left silent, right loud: the right channel is still compressed.
    auto block = sine (1.0f);
    block.clear (0, 0, blockSize);
    runEngine (block);
    EXPECT_EQ (peakOf (block, 0), 0.0f);
    EXPECT_LT (peakOf (block, 1), 0.2f);

    // Both below -80 dB RMS: no gain reduction, and the detector holds its state.
    const float held = engine().getEnvelope (1);
    // A peak of 0.0001 is -80 dB, and the RMS of a sine is 3 dB lower, about -83 dB, which is
    // under the gate.
    auto quiet = sine (0.0001f);
    runEngine (quiet);
    EXPECT_EQ (engine().getEnvelope (1), held);
    EXPECT_EQ (quiet.getSample (1, 10), sine (0.0001f).getSample (1, 10));
}

TEST_F (CompressorEngineTest, SampleRateChangeRecomputesDetectorCoefficients)
{
    set (Attack, 10.0f);
    set (Release, 100.0f);
    prepare (44100.0);

    // A host that switches the rate without preparing again.
    processor->setRateAndBufferSizeDetails (96000.0, blockSize);
    auto block = sine (0.5f);
    // Goes through processBlock, as a host's call would. The 10 ms coefficient must move from
    // 0.98585 at 44.1 kHz to 0.99348 at 96 kHz, far more than the tolerance.
    runBlock (block);

    const auto coefficient = [] (double ms) { return std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / 96000.0 / ms); };
    EXPECT_NEAR (engine().getAttackCoefficient(), coefficient (10.0), 1.0e-7);
    EXPECT_NEAR (engine().getReleaseCoefficient(), coefficient (100.0), 1.0e-7);
}

TEST_F (CompressorEngineTest, NonFiniteSamplesDoNotStick)
{
    // The detector is recursive, so one NaN in its state would keep every later envelope NaN. The
    // extra stages are switched on so that the bad samples pass through them as well.
    set (Treshold, -30.0f);
    set (Preamp, 1.0f);
    set (Limiter, 1.0f);
    set (AutoMakeup, 1.0f);
    prepare();

    auto poisoned = sine (0.5f);
    poisoned.setSample (0, 7, std::numeric_limits<float>::quiet_NaN());
    // Infinities of both signs side by side turn into NaN as soon as they are added.
    poisoned.setSample (1, 100, std::numeric_limits<float>::infinity());
    poisoned.setSample (1, 101, -std::numeric_limits<float>::infinity());
    runBlock (poisoned);

    for (int b = 1; b < 20; ++b)
    {
        auto clean = sine (0.5f, b * blockSize);
        runBlock (clean);
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_TRUE (blockKernels::allFinite (clean.getReadPointer (ch), blockSize)) << "block " << b;
        // Finite output could also be silence, so the last block must still carry signal.
        if (b == 19)
            EXPECT_GT (peakOf (clean, 0), 0.05f);
    }
    EXPECT_TRUE (std::isfinite (engine().getEnvelope (0)) && std::isfinite (engine().getEnvelope (1)));
    EXPECT_TRUE (std::isfinite (engine().getInputLevelMax()) && std::isfinite (engine().getOutputLevelMax()));
    EXPECT_TRUE (std::isfinite (engine().getMakeUpGain()));
}

TEST_F (CompressorEngineTest, MonoBlockTouchesOnlyItsChannel)
{
    set (Treshold, -30.0f);
    prepare();
    auto stereo = sine (1.0f);
    // Refers to the left channel's memory in stereo without copying, so the engine's writes show
    // up there and stereo has to outlive it.
    juce::AudioBuffer<float> mono (stereo.getArrayOfWritePointers(), 1, blockSize);
    runEngine (mono);
    EXPECT_LT (peakOf (stereo, 0), 0.2f);
    EXPECT_EQ (peakOf (stereo, 1), peakOf (sine (1.0f), 1));
}

TEST_F (CompressorEngineTest, LongerBlockThanAnnouncedIsProcessedWhole)
{
    set (Treshold, -30.0f);
    prepare (sampleRate, 256);
    for (const int samples : { 1024, 256, 2048 })
    {
        auto block = sine (1.0f, 0, samples);
        runBlock (block);
        // Looks at the last 100 samples, which in the longer blocks lie well past the announced
        // 256. Left unprocessed, they would still peak at 1.
        EXPECT_LT (block.getMagnitude (1, samples - 100, 100), 0.2f) << samples;
    }
}

// The whole engine against a slow double-precision loop written from the formulas.
TEST_F (CompressorEngineTest, MatchesAReferenceCompressor)
{
    set (Treshold, -24.0f);
    set (Ratio, 3.0f);
    set (Attack, 5.0f);
    set (Release, 80.0f);
    set (Mix, 80.0f);
    prepare();

    const double f = -2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate;
    const double attack = std::exp (f / 5.0), release = std::exp (f / 80.0);
    // Starts from the engine's pre-charged envelopes, and carries them across blocks in double
    // precision.
    double y[2] = { engine().getEnvelope (0), engine().getEnvelope (1) };

    for (int b = 0; b < 30; ++b)
    {
        // Bursts and quiet passages, different on the two channels.
        auto block = sine (b % 3 == 0 ? 0.9f : 0.1f, b * blockSize, blockSize, 440.0);
        block.applyGain (1, 0, blockSize, b % 2 == 0 ? 0.5f : 1.2f);
        const auto input = block;
        runEngine (block);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const double x = input.getSample (ch, i);
                // A rising level uses attack, a falling or equal one release. For an envelope of
                // 0.9 the gain is 2/3 x (-24 + 0.92) = -15.4 dB, or 0.17, and the 80 % mix makes
                // that 0.2 + 0.8 x 0.17 = 0.336.
                const double k = std::abs (x) > y[ch] ? attack : release;
                y[ch] = std::abs (x) + k * (y[ch] - std::abs (x));
                const double expected = 0.2 * x + 0.8 * gainFor (y[ch], -24.0, 3.0) * x;
                ASSERT_NEAR (block.getSample (ch, i), expected, 2.0e-5 * std::max (1.0, std::abs (expected)))
                    << "block " << b << " channel " << ch << " sample " << i;
            }
    }
}

// In a fresh instance the values come from the preset loaded before the engine existed,
// so no callback has reached the engine yet: the first change must still arrive, also
// when it is 0 (Mix 0 %, "Treshold" 0 dB).
TEST_F (CompressorEngineTest, FirstChangesOfAFreshInstanceReachTheRamps)
{
    // Replaces the fixture's processor, whose parameters have already been changed through set().
    processor = std::make_unique<VantrelCompressorAudioProcessor>();
    for (const int index : { IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease })
        set (index, 0.0f);
    prepare();
    set (Mix, 0.0f);
    set (Treshold, 0.0f);

    // Both ramps (4800 and 5760 samples) end within 12 blocks.
    for (int b = 0; b < 12; ++b)
    {
        const auto input = sine (0.9f, b * blockSize);
        auto block = input;
        runEngine (block);
        // Block 11 covers samples 5632 to 6143. The mix ramp ended at 4800, so the whole block is
        // dry and must match bit for bit, while the threshold ramp ends inside it and is read
        // after the loop.
        if (b == 11)
            EXPECT_EQ (std::memcmp (block.getReadPointer (0), input.getReadPointer (0), sizeof (float) * blockSize), 0);
    }
    EXPECT_EQ (engine().getCurrentTreshold(), 0.0f);
}

// Which callbacks restart the level maxima. After a 0 dB block the input maximum is 0;
// a restart brings it down to the gain reduction of the settings, so a quiet block after
// the change shows whether one happened.
TEST_F (CompressorEngineTest, CallbacksThatRestartTheLevelMaxima)
{
    struct Row
    {
        int index;
        float value;
        int modeSwitch; // on during the change, or -1
        bool restarts;
    };
    // A manual value whose automatic mode is on does not restart the maxima. The second AutoMakeup
    // row has the switch on beforehand, so it tests turning it off.
    const Row rows[] = {
        { Treshold, -12.0f, -1, true },       { Treshold, -12.0f, IsAutoTreshold, false },
        { Ratio, 6.0f, -1, true },            { Ratio, 6.0f, IsAutoRatio, false },
        { Attack, 20.0f, -1, true },          { Attack, 20.0f, IsAutonAttack, false },
        { Release, 90.0f, -1, true },         { Release, 90.0f, IsAutoRelease, false },
        { OutputGain, 3.0f, -1, true },       { InputGain, 3.0f, -1, true },
        { Mix, 60.0f, -1, true },             { RatioForce, 3.0f, -1, true },
        { MaxAutoRatio, 0.5f, -1, true },     { MinAutoTreshold, 0.2f, -1, true },
        { IsAttackSideChainOn, 1.0f, -1, true }, { IsRatioSideChainOn, 1.0f, -1, false },
        { IsAutoRelease, 1.0f, -1, true },    { AutoMakeup, 1.0f, -1, false },
        { AutoMakeup, 0.0f, AutoMakeup, true },
        { Preamp, 1.0f, -1, false },          { ScreenSpeed, 500.0f, -1, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << getParameterName (row.index) << " with mode " << row.modeSwitch);
        // A new processor for each row keeps one row's changes out of the next.
        makeProcessor();
        if (row.modeSwitch >= 0)
            set (row.modeSwitch, 1.0f);
        prepare();
        auto loud = constant (1.0f, 1.0f);
        runEngine (loud);
        ASSERT_EQ (engine().getInputLevelMax(), 0.0f);

        set (row.index, row.value);
        auto quiet = constant (0.01f, 0.01f);
        runEngine (quiet);
        // The quiet block is at -40 dB and cannot raise the maximum, so without a restart it stays
        // at 0. The -1 dB limit separates the two outcomes.
        EXPECT_EQ (engine().getInputLevelMax() < -1.0f, row.restarts);

    }
}

#include "EngineFixture.h"

using BlockRoadTest = EngineFixture;

namespace
{
float decibels (float gain) { return 20.0f * std::log10 (gain); }
} // namespace

// The reference setting that a host check also uses: with the fastest attack and the
// slowest release the detector sits on the sine's peak, so a steady 0 dBFS sine settles
// at about (1 - 1/4) x (-30 dB) = -22.5 dBFS.
TEST_F (BlockRoadTest, SteadySineSettlesAtTheComputedLevel)
{
    set (Treshold, -30.0f);
    set (Ratio, 4.0f);
    set (Attack, 0.5f);
    set (Release, 3000.0f);
    prepare();

    float peak = 0.0f;
    for (int b = 0; b < 200; ++b)
    {
        auto block = sine (1.0f, b * blockSize);
        runBlock (block);
        peak = juce::jmax (peakOf (block, 0), peakOf (block, 1));
    }
    EXPECT_NEAR (decibels (peak), -22.5f, 0.5f);
}

TEST_F (BlockRoadTest, BypassLeavesTheBlockUnchanged)
{
    set (Treshold, -30.0f);
    set (Preamp, 1.0f);
    set (Limiter, 1.0f);
    set (InputGain, 12.0f);
    prepare();
    set (Bypass, 1.0f);

    for (int b = 0; b < 3; ++b)
    {
        const auto input = sine (1.0f, b * blockSize);
        auto block = input;
        runBlock (block);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (std::memcmp (block.getReadPointer (ch), input.getReadPointer (ch), sizeof (float) * blockSize), 0);

        auto& taps = processor->getMeterTaps();
        EXPECT_EQ (taps.inputPeakLeft.load(), taps.outputPeakLeft.load());
        EXPECT_EQ (taps.inputRmsRight.load(), taps.outputRmsRight.load());
    }
}

TEST_F (BlockRoadTest, InputAndOutputGainInDecibels)
{
    struct Row
    {
        float inputDb, outputDb;
    };
    for (const Row row : { Row { 6.0f, 0.0f }, Row { 0.0f, -12.0f }, Row { -24.0f, 24.0f } })
    {
        SCOPED_TRACE (testing::Message() << row.inputDb << " / " << row.outputDb);
        set (Ratio, 1.0f); // the compressor passes everything
        set (InputGain, row.inputDb);
        set (OutputGain, row.outputDb);
        prepare();

        auto block = constant (0.1f, -0.1f);
        runBlock (block);
        const float expected = 0.1f * std::pow (10.0f, (row.inputDb + row.outputDb) / 20.0f);
        EXPECT_NEAR (block.getSample (0, 100), expected, expected * 1.0e-5f);
        EXPECT_NEAR (block.getSample (1, 100), -expected, expected * 1.0e-5f);
    }
}

TEST_F (BlockRoadTest, GainChangeRampsAcrossTheBlock)
{
    set (Ratio, 1.0f);
    prepare();
    set (OutputGain, -6.0f);

    // The 48-sample ramp ends inside the first block, which is ramped from its start
    // value to its end value; the next block has the new gain throughout.
    const float target = std::pow (10.0f, -0.3f);
    auto block = constant (1.0f, 1.0f);
    runBlock (block);
    EXPECT_NEAR (block.getSample (0, 0), 1.0f, 1.0e-6f);
    EXPECT_NEAR (block.getSample (1, 256), 1.0f + (target - 1.0f) * 256.0f / blockSize, 1.0e-4f);

    block = constant (1.0f, 1.0f);
    runBlock (block);
    EXPECT_NEAR (block.getSample (0, 0), target, 1.0e-6f);
    EXPECT_NEAR (block.getSample (1, blockSize - 1), target, 1.0e-6f);
}

TEST_F (BlockRoadTest, LimiterHoldsFullScale)
{
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on);
        set (Ratio, 1.0f);
        set (Limiter, on ? 1.0f : 0.0f);
        prepare();

        float peak = 0.0f;
        for (int b = 0; b < 4; ++b)
        {
            auto block = sine (2.0f, b * blockSize);
            runBlock (block);
            peak = peakOf (block, 0);
        }
        EXPECT_NEAR (peak, on ? 1.0f : 2.0f, on ? 0.05f : 1.0e-3f);
    }
}

TEST_F (BlockRoadTest, AutoMakeupReplacesTheOutputGain)
{
    set (Treshold, -30.0f);
    set (AutoMakeup, 1.0f);

    const auto settle = [&] (float outputGainDb) {
        set (OutputGain, outputGainDb);
        prepare();
        juce::AudioBuffer<float> block;
        for (int b = 0; b < 150; ++b)
        {
            block = sine (0.5f, b * blockSize);
            runBlock (block);
        }
        return block;
    };

    const auto unity = settle (0.0f);
    const auto quieter = settle (-12.0f);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (unity.getSample (0, i), quieter.getSample (0, i)) << i;

    // The make-up gain brings the compressed peaks back up to the input's.
    EXPECT_GT (engine().getMakeUpGain(), 2.0f);
    EXPECT_NEAR (decibels (peakOf (unity, 0)), decibels (0.5f), 1.0f);
}

TEST_F (BlockRoadTest, PreampShapesTheSignalOnlyWhenOn)
{
    set (Ratio, 1.0f);
    const auto run = [&] (bool preamp) {
        set (Preamp, preamp ? 1.0f : 0.0f);
        prepare();
        auto block = sine (0.5f, 0, blockSize, 15000.0);
        runBlock (block);
        return peakOf (block, 0);
    };
    EXPECT_NEAR (run (false), 0.5f, 1.0e-3f);
    EXPECT_GT (std::abs (run (true) - 0.5f), 0.05f);
}

TEST_F (BlockRoadTest, MeterTapsLandInTheirSlots)
{
    set (Ratio, 1.0f);
    set (InputGain, -6.0f);
    set (OutputGain, 12.0f);
    prepare();

    // Every other sample: RMS = peak / sqrt 2, a different value in each slot.
    juce::AudioBuffer<float> block (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        block.setSample (0, i, i % 2 == 0 ? 0.8f : 0.0f);
        block.setSample (1, i, i % 2 == 0 ? -0.2f : 0.0f);
    }
    runBlock (block);

    const float in = std::pow (10.0f, -6.0f / 20.0f), out = std::pow (10.0f, 6.0f / 20.0f);
    const auto* taps = reinterpret_cast<const std::atomic<float>*> (&processor->getMeterTaps());
    const float expected[8] = { 0.8f * in / std::sqrt (2.0f), 0.2f * in / std::sqrt (2.0f),
                                0.8f * out / std::sqrt (2.0f), 0.2f * out / std::sqrt (2.0f),
                                0.8f * in, 0.2f * in, 0.8f * out, 0.2f * out };
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_NEAR (taps[slot].load(), expected[slot], 1.0e-4f) << "slot " << slot;
}

TEST_F (BlockRoadTest, ShrinkingBlockIsSetUpBeforeItsAudio)
{
    set (Treshold, -30.0f);
    prepare();
    for (const int samples : { 512, 256, 256, 100, 512 })
    {
        auto block = sine (1.0f, 0, samples);
        runBlock (block);
        EXPECT_LT (block.getMagnitude (0, samples / 2, samples / 2), 0.2f) << samples;
    }
}

// A host or a test may hand processBlock a buffer with fewer channels than the bus: only
// the channels it has are touched, and a channel it lacks reads 0 on the meters.
TEST_F (BlockRoadTest, BufferWithFewerChannelsThanTheBus)
{
    for (const int index : { Preamp, Limiter, AutoMakeup, IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease })
        set (index, 1.0f);
    prepare();

    for (const int channels : { 1, 0 })
    {
        SCOPED_TRACE (channels);
        for (int b = 0; b < 3; ++b)
        {
            auto stereo = sine (0.5f, b * blockSize);
            juce::AudioBuffer<float> block (stereo.getArrayOfWritePointers(), channels, blockSize);
            runBlock (block);
            EXPECT_EQ (peakOf (stereo, 1), peakOf (sine (0.5f, b * blockSize), 1));
        }
        const auto& taps = processor->getMeterTaps();
        EXPECT_EQ (taps.inputRmsRight.load(), 0.0f);
        EXPECT_EQ (taps.outputPeakRight.load(), 0.0f);
        EXPECT_EQ (taps.outputPeakLeft.load() > 0.0f, channels == 1);
    }
}

// A rate change abandons a pending gain ramp: the block has the new gain from its start.
TEST_F (BlockRoadTest, SampleRateChangeJumpsTheGainsToTheirParameters)
{
    set (Ratio, 1.0f);
    prepare();
    set (InputGain, -6.0f);
    set (OutputGain, -6.0f);
    processor->setRateAndBufferSizeDetails (44100.0, blockSize);

    auto block = constant (1.0f, 1.0f);
    runBlock (block);
    EXPECT_NEAR (block.getSample (0, 0), std::pow (10.0f, -0.6f), 1.0e-6f);
    EXPECT_NEAR (block.getSample (1, blockSize - 1), std::pow (10.0f, -0.6f), 1.0e-6f);
}

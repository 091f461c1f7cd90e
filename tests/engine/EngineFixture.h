#pragma once

#include "TestHelpers.h"
#include "engine/CompressorEngine.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// A processor in a private HOME, with every switch of the block road off, so that a
// test starts from the plain compressor and turns on only what it looks at.
class EngineFixture : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    EngineFixture() { makeProcessor(); }

    // A new processor in the fixture's settings.
    void makeProcessor()
    {
        processor = std::make_unique<VantrelCompressorAudioProcessor>();
        for (const int index : { Preamp, Limiter, AutoMakeup, Bypass, IsAutoTreshold, IsAutoRatio, IsAutonAttack,
                                 IsAutoRelease, IsTresholdSideChainOn, IsRatioSideChainOn, IsAttackSideChainOn,
                                 IsReleaseSideChainOn })
            set (index, 0.0f);
        for (const int index : { InputGain, OutputGain, TresoldForce, RatioForce, AttackForce, ReleaseForce })
            set (index, 0.0f);
        for (const int index : { MinAutoTreshold, MinAutoRatio, MinAutonAttack, MinAutoRelease })
            set (index, 0.0f);
        for (const int index : { MaxAutoTreshold, MaxAutoRatio, MaxAutonAttack, MaxAutoRelease })
            set (index, 1.0f);
        set (Mix, 100.0f);
        set (Treshold, -10.0f);
        set (Ratio, 4.0f);
        set (Attack, 10.0f);
        set (Release, 50.0f);
    }

    // Sets a parameter in its own unit, as a host or a control would on the message thread.
    void set (int index, float value)
    {
        auto& parameter = *processor->getParameterList()[(size_t) index];
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    [[nodiscard]] float valueOf (int index) const
    {
        const auto& parameter = *processor->getParameterList()[(size_t) index];
        return parameter.convertFrom0to1 (parameter.getValue());
    }

    [[nodiscard]] float normalisedOf (int index) const { return processor->getParameterList()[(size_t) index]->getValue(); }

    void prepare (double rate = sampleRate, int samples = blockSize)
    {
        processor->setRateAndBufferSizeDetails (rate, samples);
        processor->prepareToPlay (rate, samples);
    }

    CompressorEngine& engine() { return *processor->getCompressorEngine(); }

    void runEngine (juce::AudioBuffer<float>& block)
    {
        juce::AudioBuffer<float> sideChain (nullptr, 0, block.getNumSamples());
        engine().process (block, sideChain);
    }

    void runBlock (juce::AudioBuffer<float>& block)
    {
        juce::MidiBuffer midi;
        processor->processBlock (block, midi);
    }

    static juce::AudioBuffer<float> constant (float left, float right, int samples = blockSize)
    {
        juce::AudioBuffer<float> block (2, samples);
        juce::FloatVectorOperations::fill (block.getWritePointer (0), left, samples);
        juce::FloatVectorOperations::fill (block.getWritePointer (1), right, samples);
        return block;
    }

    // A sine of the given peak on both channels, continuing from sample offset `start`.
    static juce::AudioBuffer<float> sine (float peak, int start = 0, int samples = blockSize, double hz = 1000.0)
    {
        juce::AudioBuffer<float> block (2, samples);
        for (int i = 0; i < samples; ++i)
        {
            const auto x = (float) (peak * std::sin (2.0 * juce::MathConstants<double>::pi * hz * (start + i) / sampleRate));
            block.setSample (0, i, x);
            block.setSample (1, i, x);
        }
        return block;
    }

    static float peakOf (const juce::AudioBuffer<float>& block, int channel)
    {
        return block.getMagnitude (channel, 0, block.getNumSamples());
    }

    ScopedTempHome home;
    std::unique_ptr<VantrelCompressorAudioProcessor> processor;
};

#pragma once

#include "engine/ParameterSet.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>
#include <vector>

// Stereo feed-forward compressor: per-channel peak detector, hard-knee gain computer in
// decibels, ramped threshold, ratio and mix, make-up bookkeeping and the four automatic
// modes. Parameter changes arrive through attachments on the message thread and cross to
// the audio thread through atomics; process() applies them at the start of its steps.
class CompressorEngine
{
public:
    // The parameters and the four stored values (normalised) must outlive the engine.
    // Throws std::out_of_range when the list lacks a needed index.
    CompressorEngine (const ParameterList& parameters,
                      float* tresholdVal,
                      float* ratioVal,
                      float* attackVal,
                      float* releaseVal);
    ~CompressorEngine();

    // Snaps the ramps to the parameters, restarts the detector at the new rate. Always
    // before setBlockSize and before the first process.
    void setSampleRate (double sampleRate);

    // Sizes the work buffers; allocates only when the block is longer than any before.
    void setBlockSize (int blockSize);

    // Compresses mainBlock in place (at most its first two channels). sideChainBlock
    // feeds the measurements whose side-chain switch is on, when it has channels.
    void process (juce::AudioBuffer<float>& mainBlock, juce::AudioBuffer<float>& sideChainBlock) noexcept;

    // The detector's state for a channel (0 or 1) is kept here, so that both channels run
    // in one loop; after prepareToPlay charges `detector`, its final outputs land here.
    void setEnvelope (int channel, float value) noexcept;
    [[nodiscard]] float getEnvelope (int channel) const noexcept;

    [[nodiscard]] float getInputLevelMax() const noexcept { return inputLevelMax; }
    [[nodiscard]] float getOutputLevelMax() const noexcept { return outputLevelMax; }
    [[nodiscard]] float getMakeUpGain() const noexcept { return makeUpGain.getCurrentValue(); }
    [[nodiscard]] float getCurrentTreshold() const noexcept { return tresholdValue.getCurrentValue(); }
    [[nodiscard]] float getCurrentRatio() const noexcept { return ratioValue.getCurrentValue(); }

    // The block's loudness: mean of the channels' RMS in dB, floored at -100.
    [[nodiscard]] static float getRmsLevelDb (const juce::AudioBuffer<float>& block) noexcept;

private:
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    using Attachment = std::unique_ptr<juce::ParameterAttachment>;

    struct AutoSwitch
    {
        std::atomic<bool> isOn { false };
        Attachment attachment;
        juce::RangedAudioParameter* parameter = nullptr;
        // Set when the mode was switched off while values were applied from outside (a
        // preset, a state): the control keeps the applied value instead of being restored.
        std::atomic<bool> dropRestore { false };
    };

    struct ForceValue
    {
        Attachment attachment;
        std::atomic<float> value { 0.0f }; // dB, applies at once
    };

    struct AutoRange
    {
        juce::RangedAudioParameter* maxParameter = nullptr;
        juce::RangedAudioParameter* minParameter = nullptr;
        Attachment minAttachment, maxAttachment;
        std::atomic<float> start { 0.0f }, end { 1.0f }; // in the control's own unit
        float scale = 1.0f;
    };

    struct SideChainSwitch
    {
        Attachment attachment;
        std::atomic<bool> isOn { false };
    };

    void attachMainParameters();
    void attachAutoFlagParameters();
    void attachForceParameters();
    void attachAutoRangeParameters();
    void attachSideChainParameters();
    void attachInputGainParameter();
    void attachAutoMakeupParameter();

    Attachment makeAttachment (int index, std::function<void (float)> callback);
    juce::RangedAudioParameter* pick (int index) const;

    // Message thread: asks the audio thread to restart the level maxima.
    void resetLevelMaxima() noexcept;
    void applyLevelMaximaReset() noexcept;

    void measure (int numChannels, const juce::AudioBuffer<float>& sideChainBlock) noexcept;
    float levelFor (const SideChainSwitch& sideChain) const noexcept;
    void updateAutoAttackRelease (const juce::AudioBuffer<float>& sideChainBlock, int numChannels) noexcept;
    void computeGain (const juce::AudioBuffer<float>& sideChainBlock) noexcept;
    void updateMakeUpGain() noexcept;
    void mixDryWet (juce::AudioBuffer<float>& mainBlock, int numChannels) noexcept;

    void updateAutoTreshold (float levelDb) noexcept;
    void updateAutoRatio (float levelDb) noexcept;
    void updateAutoAttack (float levelDb) noexcept;
    void updateAutoRelease (float levelDb) noexcept;
    void runAutoStep (AutoSwitch& mode,
                      bool& wasAuto,
                      const ForceValue& force,
                      const AutoRange& range,
                      const float* storedValue,
                      juce::RangedAudioParameter& control,
                      bool risesWithLevel,
                      float levelDb) noexcept;

    void applyDetectorTimes() noexcept;
    void drawRamp (Smoothed& smoothed, float* destination) noexcept;

    const ParameterList& parameterList;

    Smoothed ratioValue, tresholdValue;

public:
    juce::dsp::BallisticsFilter<float> detector;

    // While false the automatic modes neither write nor restore parameters.
    std::atomic<bool> autoModesEnabled { true };

private:
    float inputLevelMax = std::numeric_limits<float>::quiet_NaN();
    float outputLevelMax = std::numeric_limits<float>::quiet_NaN();
    Smoothed makeUpGain;
    int blockSize = 0;
    juce::AudioBuffer<float> dryBuffer, wetBuffer, envelopeBuffer;
    Smoothed mixValue;

    Attachment attackAttachment, tresholdAttachment, releaseAttachment, ratioAttachment, outputGainAttachment,
        mixAttachment;
    juce::RangedAudioParameter* attackParameter = nullptr;
    juce::RangedAudioParameter* tresholdParameter = nullptr;
    juce::RangedAudioParameter* releaseParameter = nullptr;
    juce::RangedAudioParameter* ratioParameter = nullptr;
    juce::RangedAudioParameter* outputGainParameter = nullptr;
    juce::RangedAudioParameter* mixParameter = nullptr;

    AutoSwitch tresholdAuto, ratioAuto, attackAuto, releaseAuto;
    ForceValue attackForce, tresholdForce, releaseForce, ratioForce;
    AutoRange tresholdRange, ratioRange, attackRange, releaseRange;

    float* tresholdStoredValue;
    float* ratioStoredValue;
    float* attackStoredValue;
    float* releaseStoredValue;

    // Audio thread only.
    bool tresholdWasAuto = false, ratioWasAuto = false, attackWasAuto = false, releaseWasAuto = false;

    SideChainSwitch tresholdSideChain, ratioSideChain, attackSideChain, releaseSideChain;

    juce::RangedAudioParameter* autoMakeupParameter = nullptr;
    juce::RangedAudioParameter* inputGainParameter = nullptr;
    Attachment inputGainAttachment;

    std::vector<float> tresholdPerSample, ratioPerSample, mixPerSample, makeUpPerSample;

    std::atomic<bool> autoMakeupOn { false };
    Attachment autoMakeupAttachment;

    // Written by the callbacks, taken over by the audio thread.
    std::atomic<float> tresholdTarget { 0.0f }, ratioTarget { 0.0f }, mixTarget { 0.0f };
    std::atomic<float> attackTimeMs { 1.0f }, releaseTimeMs { 100.0f };
    std::atomic<bool> levelMaximaResetPending { false };

    // Audio thread state.
    double expFactor = -0.142; // the detector's, so the coefficients match it bit for bit
    float appliedAttackMs = -1.0f, appliedReleaseMs = -1.0f;
    float attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
    float envelope[2] { 0.0f, 0.0f };
    float channelRms[2] { 0.0f, 0.0f };
    float mainLevelDb = -100.0f, sideChainLevelDb = -100.0f;
    bool hasSideChainChannels = false;
    int samplesThisBlock = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressorEngine)
};

#pragma once

#include "engine/AutomationEcho.h"
#include "engine/BlockKernels.h"
#include "engine/ParameterSet.h"
#include "engine/TargetHandOver.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Stereo feed-forward compressor: per-channel peak detector, hard-knee gain computer in
// decibels, ramped threshold, ratio and mix, make-up gain and the four automatic modes.
// Parameter changes arrive through attachments on the message thread and cross to the
// audio thread through atomics; process() takes them over at the start of each block.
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

    // Snaps the ramps to the parameters and restarts the detector at the new rate.
    // Always before setBlockSize and before the first process.
    void setSampleRate (double sampleRate);

    // Sizes the work buffers; allocates only when the block is longer than any before.
    void setBlockSize (int blockSize);

    // Compresses the first two channels of mainBlock in place. sideChainBlock feeds the
    // measurements whose side-chain switch is on, when it has channels; otherwise they
    // read the main block. mainLevels, when given, are the levels of mainBlock's two
    // channels as they are now, which the caller measured anyway. Audio thread.
    void process (juce::AudioBuffer<float>& mainBlock,
                  juce::AudioBuffer<float>& sideChainBlock,
                  const blockKernels::Levels* mainLevels = nullptr) noexcept;

    // The detector's running state of channel 0 or 1. The processor charges `detector`
    // after preparing it and hands the final outputs over here, where both channels run
    // in one loop.
    void setEnvelope (int channel, float value) noexcept;
    [[nodiscard]] float getEnvelope (int channel) const noexcept;

    // Any thread but the audio thread, after clearing autoModesEnabled: returns once no
    // automatic-mode write that started before the flag was cleared is still under way, so
    // that values applied next cannot be overwritten by the audio thread.
    void waitForAutoModeWrites() const noexcept;

    // What a set of values applied from outside brings for the stored values: a state brings
    // its own; a preset brings none, so a mode it switches on stores the preset's control value.
    enum class AppliedValues
    {
        state,
        preset
    };

    // Any thread but the audio thread (the host restores a state on its own thread): applying
    // values from outside is one event. While it lasts the automatic modes neither write nor
    // restore, and the switches' callbacks leave the modes alone; when it ends, each mode takes
    // its switch's applied value, decided on the calling thread: one switched off keeps its
    // control's applied value after a state, and has its control set to its stored value there
    // after a preset when it had run; one left or switched on runs from the next block.
    // Callbacks that arrive later with the same values change nothing.
    class ScopedAutoModesSuspension
    {
    public:
        ScopedAutoModesSuspension (CompressorEngine* engineToSuspend, AppliedValues appliedValues);
        ~ScopedAutoModesSuspension();

    private:
        CompressorEngine* engine;
        AppliedValues kind;
        bool wasEnabled = true, wasApplying = false;

        JUCE_DECLARE_NON_COPYABLE (ScopedAutoModesSuspension)
    };

    // Where the automatic modes' writes reach the host, from the audio thread; the processor
    // passes on the callback the framework hands it, before the first block.
    void setHostCallback (AutomationEcho::HostCallback callback) { automation.setHostCallback (std::move (callback)); }

    // Message thread: the listeners of the controls that the automatic modes wrote since the
    // last call hear of their values now. A timer shared by all instances calls it regularly
    // while the controls are on screen; tests call it where that timer would have.
    void deliverAutomation() { automation.deliver(); }

    // Whether the controls are on screen (an editor open): only then does the timer deliver.
    void setAutomationShownCheck (std::function<bool()> isShown) { automation.setShownCheck (std::move (isShown)); }

    // Audio-thread state, for tests and the processor.
    [[nodiscard]] float getInputLevelMax() const noexcept { return inputLevelMax; }
    [[nodiscard]] float getOutputLevelMax() const noexcept { return outputLevelMax; }
    [[nodiscard]] float getMakeUpGain() const noexcept { return makeUpGain.getCurrentValue(); }
    [[nodiscard]] float getCurrentTreshold() const noexcept { return tresholdValue.getCurrentValue(); }
    [[nodiscard]] float getCurrentRatio() const noexcept { return ratioValue.getCurrentValue(); }
    [[nodiscard]] float getAttackCoefficient() const noexcept { return attackCoefficient; }
    [[nodiscard]] float getReleaseCoefficient() const noexcept { return releaseCoefficient; }

    // The block's loudness: mean of the channels' RMS in dB, floored at -100.
    [[nodiscard]] static float getRmsLevelDb (const juce::AudioBuffer<float>& block) noexcept;

private:
    // A linear ramp whose remaining steps a kernel draws for the whole block at once.
    struct Smoothed : juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>
    {
        [[nodiscard]] int getStepsLeft() const noexcept { return countdown; }
    };
    using Attachment = std::unique_ptr<juce::ParameterAttachment>;

    // A ramp's values for each sample of the block. A constant is written once and kept for
    // as long as it holds: most blocks' ramps stand still.
    struct RampValues
    {
        void fill (float value, int numSamples) noexcept;
        [[nodiscard]] float* forRamp() noexcept { heldLength = 0; return values.data(); }
        [[nodiscard]] const float* data() const noexcept { return values.data(); }

        std::vector<float> values;
        float held = 0.0f;
        int heldLength = 0; // the first heldLength values are `held`
    };

    struct AutoSwitch
    {
        std::atomic<bool> isOn { false };
        Attachment attachment;
        juce::RangedAudioParameter* parameter = nullptr;
        juce::RangedAudioParameter* control = nullptr;
        std::optional<ParameterReader> controlReader; // the control, converted without its range's function objects
        float* storedValue = nullptr;
        // Set when values applied from outside (a preset, a state) leave the mode off: the audio
        // thread does not restore the control, whose value was decided then. Cleared when it goes on.
        std::atomic<bool> keepAppliedValue { false };
        // The mode has written its control since it last went off. Written by the audio thread.
        std::atomic<bool> wasAuto { false };
        int echoSlot = -1; // the control's slot in `automation`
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

    [[nodiscard]] Attachment makeAttachment (juce::RangedAudioParameter& parameter, std::function<void (float)> callback);
    [[nodiscard]] juce::RangedAudioParameter* pick (int index) const;
    void attachSwitch (AutoSwitch& mode, int index, juce::RangedAudioParameter* control, float* storedValue);
    // Under modeDecisions. A mode switched on stores its control's value first, unless it is
    // still waiting to restore the value it stored before.
    void switchMode (AutoSwitch& mode, bool on, bool storeControlValue);

    // Message thread: asks the audio thread to restart the level maxima.
    void resetLevelMaxima() noexcept;

    void takeOverChanges() noexcept;
    void updateAutoAttackRelease (const juce::AudioBuffer<float>& sideChainBlock, int numSamples) noexcept;
    void computeGain (int numSamples) noexcept;
    void updateMakeUpGain() noexcept;
    void mixDryWet (int numSamples) noexcept;

    // The block's level in dB that the switch picks, the main block's or the side chain's.
    [[nodiscard]] float levelFor (const SideChainSwitch& sideChain) noexcept;
    void updateAutoTreshold() noexcept;
    void updateAutoRatio() noexcept;
    void updateAutoAttack() noexcept;
    void updateAutoRelease() noexcept;
    void runAutoStep (AutoSwitch& mode, const ForceValue& force, const AutoRange& range, bool followsLevel, const SideChainSwitch& sideChain) noexcept;
    [[nodiscard]] bool anyAutoStepToRun() const noexcept;
    // Writes the mode's control, and the engine follows its own write at the next block, as it
    // follows anyone else's through the control's attachment.
    void writeControl (AutoSwitch& mode, float normalised, bool restoring) noexcept;
    [[nodiscard]] bool isOwnWriteArriving (const AutoSwitch& mode) const noexcept;

    [[nodiscard]] float detectorCoefficient (float timeMs) const noexcept;
    static void drawRamp (Smoothed& smoothed, RampValues& destination, int numSamples) noexcept;

    const ParameterList& parameterList;

    Smoothed ratioValue, tresholdValue;

public:
    // Prepared and charged by the processor, with the times of the last setSampleRate; the
    // blocks run on the engine's own coefficients.
    juce::dsp::BallisticsFilter<float> detector;

    // While false the automatic modes neither write nor restore parameters.
    std::atomic<bool> autoModesEnabled { true };

private:
    float inputLevelMax = std::numeric_limits<float>::quiet_NaN();
    float outputLevelMax = std::numeric_limits<float>::quiet_NaN();
    Smoothed makeUpGain;
    int blockSize = 0;
    // dryBuffer holds a second channel for a mono block; the main block itself is the dry
    // signal until the mix overwrites it.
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

    // Written by the message thread (knobs, state restore); read here with atomic loads.
    float* tresholdStoredValue;
    float* ratioStoredValue;
    float* attackStoredValue;
    float* releaseStoredValue;

    SideChainSwitch tresholdSideChain, ratioSideChain, attackSideChain, releaseSideChain;

    juce::RangedAudioParameter* autoMakeupParameter = nullptr;
    juce::RangedAudioParameter* inputGainParameter = nullptr;
    Attachment inputGainAttachment;

    RampValues tresholdPerSample, ratioPerSample, mixPerSample, makeUpPerSample;

    std::atomic<bool> autoMakeupOn { false };
    Attachment autoMakeupAttachment;

    TargetHandOver tresholdTarget, ratioTarget, mixTarget;
    std::atomic<float> attackTimeMs { 1.0f }, releaseTimeMs { 100.0f };
    std::atomic<bool> levelMaximaResetPending { false };
    std::atomic<int> autoModeWritesInFlight { 0 };
    bool blockCountsAutoWrites = false; // audio thread: the block's count covers its steps
    // Taken by the switches' callbacks and by the end of values applied from outside, never by
    // the audio thread; applyingValues is true while such values are applied.
    std::mutex modeDecisions;
    bool applyingValues = false;
    bool constructing = true;

    // Audio thread state.
    double expFactor = -0.142; // as the detector computes it, so the coefficients match
    float appliedAttackMs = -1.0f, appliedReleaseMs = -1.0f;
    float attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
    float envelope[2] { 0.0f, 0.0f };
    // 10^x, remembering the last one.
    struct PowerOfTen
    {
        float operator() (float exponent) noexcept;
        float lastExponent = 0.0f, lastPower = 1.0f;
    } makeUpPower;
    float channelRms[2] { 0.0f, 0.0f };
    float mainLevelDb = -100.0f, sideChainLevelDb = -100.0f;
    bool levelsInDecibels = false; // this block's two levels above are computed
    const juce::AudioBuffer<float>* blockSideChain = nullptr;
    // A level maximum's last converted peak (linear; below any peak after a reset).
    struct PeakMaximum
    {
        void follow (float peak, float& levelMax) noexcept;
        float converted = -1.0f;
    } inputMaximum, outputMaximum;
    bool hasSideChainChannels = false;
    float* channels[2] { nullptr, nullptr };
    const float* detectorSource[2] { nullptr, nullptr };
    bool gateOpen = false;

    // Last, so that it goes first: its destruction waits for a delivery under way on another
    // thread, whose listeners reach the members above.
    AutomationEcho automation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressorEngine)
};

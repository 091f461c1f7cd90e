#pragma once

#include "engine/LockedString.h"
#include "engine/MeterTaps.h"
#include "engine/OutputLimiter.h"
#include "engine/ParameterSet.h"
#include "engine/PreampFilter.h"
#include "engine/TargetHandOver.h"
#include "platform/QuietMessageThread.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>
#include <optional>

class CompressorEngine;
class PresetFileManager;
class VantrelDbViewerComponent;

// One plug-in instance. Members are declared in the order they are built; the display,
// the preset store and the meters keep plain pointers to the members that never move.
class VantrelCompressorAudioProcessor : public juce::AudioProcessor, public juce::VSTCallbackHandler
{
public:
    VantrelCompressorAudioProcessor();
    ~VantrelCompressorAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    // The framework's VST 2 wrapper: no vendor-specific requests; its host callback takes the
    // automatic modes' writes to the host from the audio thread.
    juce::pointer_sized_int handleVstManufacturerSpecific (juce::int32 index, juce::pointer_sized_int value, void* ptr, float opt) override;
    void handleVstHostCallbackAvailable (std::function<VstHostCallbackType>&& callback) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    [[nodiscard]] PresetFileManager* getPresetManager() const noexcept { return presetManager.get(); }
    [[nodiscard]] CompressorEngine* getCompressorEngine() const noexcept { return compressorEngine.get(); }
    [[nodiscard]] VantrelDbViewerComponent* getDbViewer() const noexcept { return dbViewer.get(); }
    [[nodiscard]] const ParameterList& getParameterList() const noexcept { return parameterList; }
    [[nodiscard]] MeterTaps& getMeterTaps() noexcept { return meterTaps; }

    float& getTresholdVal() noexcept { return Treshold_Val; }
    float& getRatioVal() noexcept { return Ratio_Val; }
    float& getAttackVal() noexcept { return Attack_Val; }
    float& getReleaseVal() noexcept { return Release_Val; }
    std::atomic<int>& getSizeState() noexcept { return Size_State; }
    int& getBaseWidth() noexcept { return baseWidth; }
    int& getBaseHeight() noexcept { return baseHeight; }

    [[nodiscard]] juce::String getTargetFolder() const { return Target_Folder.get(); }
    [[nodiscard]] juce::String getSavedTargetFile() const { return Saved_Target_File.get(); }
    [[nodiscard]] juce::String getOpenSaveDir() const { return Open_Save_Dir.get(); }

    [[nodiscard]] bool isLimiterOn() const noexcept { return limiterOn.load(); }
    [[nodiscard]] bool isAutoMakeupOn() const noexcept { return autoMakeupOn.load(); }
    [[nodiscard]] bool isPreampOn() const noexcept { return preampOn.load(); }

private:
    void createParameterTree();

    using GainSmoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    // Steps of processBlock; audio thread.
    void sampleRateChanged (double sampleRate);
    void blockSizeChanged (int newBlockSize);
    [[nodiscard]] juce::AudioBuffer<float> getInputBusView (juce::AudioBuffer<float>& buffer, int busIndex) const noexcept;
    // Where each input bus's channels start in the block and how many it has, kept from the
    // last layout change: the framework counts them anew on every call.
    void processorLayoutsChanged() override;
    std::atomic<int> inputBusOffset[2] {}, inputBusChannels[2] {};
    void pushParameterValuesToDisplay (int numSamples) noexcept;
    void pushInputToDisplay (const juce::AudioBuffer<float>& mainBus) noexcept;
    void applyInputGain (juce::AudioBuffer<float>& mainBus) noexcept;
    // Answers whether `levels` now holds both channels' levels (a stereo bus with samples).
    bool measureInputLevels (const juce::AudioBuffer<float>& mainBus, blockKernels::Levels& levels) noexcept;
    void applyOutputGain (juce::AudioBuffer<float>& mainBus) noexcept;
    void pushOutputToDisplay (const juce::AudioBuffer<float>& mainBus) noexcept;
    void measureOutputLevels (const juce::AudioBuffer<float>& mainBus) noexcept;
    static void applyGain (GainSmoother& gain, TargetHandOver& target, juce::AudioBuffer<float>& mainBus) noexcept;

    // First, so that it goes last.
    platform::QuietMessageThread quietMessageThread;

    std::unique_ptr<juce::AudioProcessorValueTreeState> parameterTree;
    ParameterList parameterList;
    std::unique_ptr<CompressorEngine> compressorEngine;
    std::unique_ptr<VantrelDbViewerComponent> dbViewer;
    MeterTaps meterTaps;
    std::unique_ptr<PresetFileManager> presetManager;

    // Doubles, not floats: a rate that a float cannot hold would re-run the set-up every block.
    double lastSampleRate = 0.0;
    int lastBlockSize = 0;

    float Treshold_Val = 0.0f, Ratio_Val = 0.0f, Attack_Val = 0.0f, Release_Val = 0.0f;
    // The size toggle writes it, and the store the three strings, on the message thread; the
    // host saves and restores the state on a thread of its own.
    std::atomic<int> Size_State { 0 };
    int baseWidth = 960, baseHeight = 558;

    GainSmoother inputGain { 0.0f };
    juce::RangedAudioParameter* inputGainParameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> inputGainAttachment;
    GainSmoother outputGain { 0.0f };
    juce::RangedAudioParameter* outputGainParameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> outputGainAttachment;

    // Gain targets written by the attachments; a sample-rate set-up snaps the gains to the
    // parameters, and only a target written after it starts a ramp.
    TargetHandOver inputGainTarget, outputGainTarget;

    LockedString Target_Folder;
    LockedString Saved_Target_File;
    juce::String userFolderName;
    LockedString Open_Save_Dir;

    OutputLimiter outputLimiter;
    std::atomic<bool> limiterOn { true };
    std::unique_ptr<juce::ParameterAttachment> limiterAttachment;
    std::atomic<bool> autoMakeupOn { false };
    std::unique_ptr<juce::ParameterAttachment> autoMakeupAttachment;

    juce::dsp::ProcessSpec processSpec {};
    bool wasSilent = true;
    juce::RangedAudioParameter* bypassParameter = nullptr;
    // The controls the display follows, read once per block.
    std::optional<ParameterReader> tresholdReader, ratioReader, attackReader, releaseReader;
    std::atomic<bool> preampOn { false };
    std::unique_ptr<juce::ParameterAttachment> preampAttachment;
    PreampFilter preampFilter;

    friend class VantrelCompressorAudioProcessorAccess; // tests only

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelCompressorAudioProcessor)
};

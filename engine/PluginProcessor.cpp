#include "engine/PluginProcessor.h"

#include "editor/VantrelDbViewerComponent.h"
#include "engine/CompressorEngine.h"
#include "engine/FactoryPresets.h"
#include "engine/PresetFileManager.h"
#include "platform/DocumentsFolder.h"

namespace
{
float decibelsToGainFactor (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}
} // namespace

VantrelCompressorAudioProcessor::VantrelCompressorAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    Target_Folder = FactoryPresets::categoryNames[0];
    Saved_Target_File = FactoryPresets::presetNames[1][0];
    userFolderName = "VantrelStudio_DuskharowCompressor";

    if (const auto documents = platform::getUserDocumentsFolder(); documents != juce::File())
        Open_Save_Dir = documents.getChildFile (userFolderName).getChildFile (Target_Folder).getFullPathName();

    createParameterTree();

    Treshold_Val = parameterList[Treshold]->getDefaultValue();
    Ratio_Val = parameterList[Ratio]->getDefaultValue();
    Attack_Val = parameterList[Attack]->getDefaultValue();
    Release_Val = parameterList[Release]->getDefaultValue();

    inputGainParameter = parameterList[InputGain];
    outputGainParameter = parameterList[OutputGain];
    inputGainAttachment = std::make_unique<juce::ParameterAttachment> (
        *inputGainParameter, [this] (float dB) { inputGainTarget.store (decibelsToGainFactor (dB)); }, nullptr);
    outputGainAttachment = std::make_unique<juce::ParameterAttachment> (
        *outputGainParameter, [this] (float dB) { outputGainTarget.store (decibelsToGainFactor (dB)); }, nullptr);

    presetManager = std::make_unique<PresetFileManager> (
        userFolderName, parameterList, &Target_Folder, &Open_Save_Dir, &Saved_Target_File);

    dbViewer = std::make_unique<VantrelDbViewerComponent> (parameterList[ScreenSpeed]);
    dbViewer->startTimer (6);
    dbViewer->setupParameterDrawers (parameterList[Treshold],
                                     parameterList[Ratio],
                                     parameterList[Attack],
                                     parameterList[Release],
                                     parameterList[IsAutoTresholdVisible],
                                     parameterList[IsAutoRatioVisible],
                                     parameterList[IsAutonAttackVisible],
                                     parameterList[IsAutoReleaseVisible]);

    compressorEngine = std::make_unique<CompressorEngine> (
        parameterList, &Treshold_Val, &Ratio_Val, &Attack_Val, &Release_Val);
    presetManager->engine = compressorEngine.get();

    limiterAttachment = std::make_unique<juce::ParameterAttachment> (
        *parameterList[Limiter], [this] (float v) { limiterOn.store (v != 0.0f); }, nullptr);
    limiterAttachment->sendInitialUpdate();

    autoMakeupAttachment = std::make_unique<juce::ParameterAttachment> (
        *parameterList[AutoMakeup], [this] (float v) { autoMakeupOn.store (v != 0.0f); }, nullptr);
    autoMakeupAttachment->sendInitialUpdate();

    bypassParameter = parameterList[Bypass];

    preampAttachment = std::make_unique<juce::ParameterAttachment> (
        *parameterList[Preamp], [this] (float v) { preampOn.store (v != 0.0f); }, nullptr);
    preampAttachment->sendInitialUpdate();

    preampFilter.setMode (juce::dsp::LadderFilterMode::LPF12);
    preampFilter.setCutoffFrequencyHz (13000.0f);
    preampFilter.setResonance (0.0f);
    preampFilter.setDrive (2.2f);
}

VantrelCompressorAudioProcessor::~VantrelCompressorAudioProcessor()
{
    // The display goes first; the rest in reverse declaration order.
    dbViewer.reset();
}

void VantrelCompressorAudioProcessor::createParameterTree()
{
    parameterTree = std::make_unique<juce::AudioProcessorValueTreeState> (
        *this, nullptr, "Parameters", createParameterLayout());

    parameterList.reserve (NumParameters);
    for (int i = 0; i < NumParameters; ++i)
        parameterList.push_back (parameterTree->getParameter (getParameterId (i)));
}

const juce::String VantrelCompressorAudioProcessor::getName() const
{
    return "Vantrel Studio Duskharrow Compressor";
}

bool VantrelCompressorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.inputBuses.size() == 1 && layouts.outputBuses.size() == 1
           && layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void VantrelCompressorAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    juce::ignoreUnused (sampleRate, samplesPerBlock);
}

void VantrelCompressorAudioProcessor::releaseResources() {}

void VantrelCompressorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    juce::ignoreUnused (buffer);
}

double VantrelCompressorAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VantrelCompressorAudioProcessor::acceptsMidi() const { return false; }
bool VantrelCompressorAudioProcessor::producesMidi() const { return false; }
bool VantrelCompressorAudioProcessor::isMidiEffect() const { return false; }

// createEditor is defined with the editor, under editor/.
bool VantrelCompressorAudioProcessor::hasEditor() const { return true; }

int VantrelCompressorAudioProcessor::getNumPrograms() { return 1; }
int VantrelCompressorAudioProcessor::getCurrentProgram() { return 0; }
void VantrelCompressorAudioProcessor::setCurrentProgram (int) {}
const juce::String VantrelCompressorAudioProcessor::getProgramName (int) { return {}; }
void VantrelCompressorAudioProcessor::changeProgramName (int, const juce::String&) {}

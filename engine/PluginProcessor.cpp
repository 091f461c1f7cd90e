/*
 * Runs each block through input gain, preamp, compressor engine, output gain and limiter, and
 * feeds the display and the meters on the way. The constructor builds the parameter tree first,
 * because the attachments, display, preset manager and engine all take their parameters from its
 * list. Parameter callbacks only leave switches and gain targets behind, which the audio thread
 * picks up in its next block. A new sample rate or block length is applied either by prepareToPlay
 * or at the head of processBlock, before samples are processed.
 */
#include "engine/PluginProcessor.h"

#include "editor/VantrelDbViewerComponent.h"
#include "engine/BlockKernels.h"
#include "engine/CompressorEngine.h"
#include "engine/FactoryPresets.h"
#include "engine/PresetFileManager.h"
#include "platform/DocumentsFolder.h"

namespace
{
float decibelsToGainFactor (float decibels) noexcept
{
    // 0 dB gives 1 and -20 dB gives 0.1; -100 dB and below give 0, as does NaN, since the
    // comparison fails for it.
    return decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}
} // namespace

VantrelCompressorAudioProcessor::VantrelCompressorAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The folder name must be set before the path below is put together from it.
    Target_Folder.set (FactoryPresets::categoryNames[0]);
    Saved_Target_File.set (FactoryPresets::presetNames[1][0]);
    userFolderName = "VantrelStudio_DuskharowCompressor";

    if (const auto documents = platform::getUserDocumentsFolder(); documents != juce::File())
        Open_Save_Dir.set (documents.getChildFile (userFolderName).getChildFile (Target_Folder.get()).getFullPathName());

    // Fills parameterList, from which everything below takes its pointers.
    createParameterTree();

    // These are normalised values, not units: the ratio's default of 4 on 1..16 starts here as (4
    // - 1) / 15 = 0.2.
    Treshold_Val = parameterList[Treshold]->getDefaultValue();
    Ratio_Val = parameterList[Ratio]->getDefaultValue();
    Attack_Val = parameterList[Attack]->getDefaultValue();
    Release_Val = parameterList[Release]->getDefaultValue();

    inputGainParameter = parameterList[InputGain];
    outputGainParameter = parameterList[OutputGain];
    // The attachment calls back on the message thread with the value in decibels, and the target
    // hands the resulting gain to the audio thread. Neither gain asks for an initial update,
    // because sampleRateChanged reads both parameters itself.
    inputGainAttachment = std::make_unique<juce::ParameterAttachment> (
        *inputGainParameter, [this] (float dB) { inputGainTarget.write (decibelsToGainFactor (dB)); }, nullptr);
    outputGainAttachment = std::make_unique<juce::ParameterAttachment> (
        *outputGainParameter, [this] (float dB) { outputGainTarget.write (decibelsToGainFactor (dB)); }, nullptr);

    // Gets the addresses of the three strings, not copies, so they have to outlive the manager.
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

    // Gets the addresses of the four values set above, which therefore hold their defaults before
    // the engine exists.
    compressorEngine = std::make_unique<CompressorEngine> (
        parameterList, &Treshold_Val, &Ratio_Val, &Attack_Val, &Release_Val);
    // The manager is built before the engine, so this link can only be made now.
    presetManager->engine = compressorEngine.get();
    compressorEngine->setAutomationShownCheck ([this] { return getActiveEditor() != nullptr; });

    limiterAttachment = std::make_unique<juce::ParameterAttachment> (
        *parameterList[Limiter], [this] (float v) { limiterOn.store (v != 0.0f); }, nullptr);
    // An attachment reports changes only; without this call the flag would not take the
    // parameter's starting value.
    limiterAttachment->sendInitialUpdate();

    autoMakeupAttachment = std::make_unique<juce::ParameterAttachment> (
        *parameterList[AutoMakeup], [this] (float v) { autoMakeupOn.store (v != 0.0f); }, nullptr);
    autoMakeupAttachment->sendInitialUpdate();

    bypassParameter = parameterList[Bypass];
    processorLayoutsChanged(); // the framework's call during construction reached only its own
    // Building a reader compares its arithmetic with the parameter's own at several points, work
    // that is done here once rather than on the audio thread.
    tresholdReader.emplace (*parameterList[Treshold]);
    ratioReader.emplace (*parameterList[Ratio]);
    attackReader.emplace (*parameterList[Attack]);
    releaseReader.emplace (*parameterList[Release]);

    preampAttachment = std::make_unique<juce::ParameterAttachment> (
        *parameterList[Preamp], [this] (float v) { preampOn.store (v != 0.0f); }, nullptr);
    preampAttachment->sendInitialUpdate();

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
    // Looking up by ID turns the tree's host order into ParameterIndex order. An ID missing from
    // the layout would put a null pointer in the list, which the constructor dereferences for
    // several entries.
    for (int i = 0; i < NumParameters; ++i)
        parameterList.push_back (parameterTree->getParameter (getParameterId (i)));
}

const juce::String VantrelCompressorAudioProcessor::getName() const
{
    return "Vantrel Studio Duskharrow Compressor";
}

bool VantrelCompressorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Exactly one stereo input and one stereo output. A layout with a second input bus is refused,
    // and without that bus the side-chain view in processBlock has no channels.
    return layouts.inputBuses.size() == 1 && layouts.outputBuses.size() == 1
           && layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void VantrelCompressorAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Both calls also record the rate and length that processBlock compares against, so a first
    // block with the same figures does not repeat the work.
    sampleRateChanged (sampleRate);
    blockSizeChanged (samplesPerBlock);
    // The lower bound of 1 matters before the cast: a size of -1 would otherwise become
    // 4294967295.
    processSpec = { sampleRate, (juce::uint32) juce::jmax (1, samplesPerBlock), (juce::uint32) getTotalNumInputChannels() };

    outputLimiter.prepare (processSpec);

    // Processing starts from a detector at full level rather than at silence.
    auto& detector = compressorEngine->detector;
    detector.prepare (processSpec);
    for (int channel = 0; channel < (int) processSpec.numChannels; ++channel)
    {
        // A thousand samples of 1.0 drive the channel's detector upwards, and the level it reaches
        // is given to the engine so that both start from the same envelope.
        float level = 0.0f;
        for (int i = 0; i < 1000; ++i)
            level = detector.processSample (channel, 1.0f);
        compressorEngine->setEnvelope (channel, level);
    }

    // With ratio 1000 the exponent is 1/1000 - 1 = -0.999, so a steady peak of 2 comes out at
    // about 2 * 2^-0.999 = 1.0007. At 48 kHz the 0.005 ms times give a coefficient of roughly
    // 4e-12, so the envelope follows the signal almost at once.
    outputLimiter.setThreshold (0.0f);
    outputLimiter.setRatio (1000.0f);
    outputLimiter.setAttack (0.005f);
    outputLimiter.setRelease (0.005f);

    preampFilter.prepare (processSpec);
}

void VantrelCompressorAudioProcessor::releaseResources() {}

// Reached from prepareToPlay and from processBlock, so it may run on the audio thread. It also
// clears the limiter's envelopes.
void VantrelCompressorAudioProcessor::sampleRateChanged (double sampleRate)
{
    compressorEngine->setSampleRate (sampleRate);
    // Like the detector, the preamp and the limiter take the new rate's coefficients.
    preampFilter.setSampleRate (sampleRate);
    outputLimiter.setSampleRate (sampleRate);

    // One millisecond, rounded down: 44100 Hz gives 44 samples.
    const int rampSamples = (int) std::floor (sampleRate * 0.001);
    const auto snap = [rampSamples] (GainSmoother& gain, const juce::RangedAudioParameter& parameter) {
        gain.reset (rampSamples);
        // The current value and the target are set together, so no ramp starts from the old gain.
        // getValue answers 0..1, hence the conversion first: 0.5 on -24..24 is 0 dB, a gain of 1.
        gain.setCurrentAndTargetValue (decibelsToGainFactor (parameter.convertFrom0to1 (parameter.getValue())));
    };

    // Targets are skipped before the parameters are read, so that one written meanwhile
    // still arrives.
    inputGainTarget.skipWritten();
    snap (inputGain, *inputGainParameter);
    outputGainTarget.skipWritten();
    snap (outputGain, *outputGainParameter);

    lastSampleRate = sampleRate;
}

void VantrelCompressorAudioProcessor::blockSizeChanged (int newBlockSize)
{
    compressorEngine->setBlockSize (newBlockSize);
    processSpec.maximumBlockSize = (juce::uint32) juce::jmax (1, newBlockSize);
    // Keeps the size as given, not the raised one: with 1 stored for a length of 0, every further
    // empty block would count as a change.
    lastBlockSize = newBlockSize;
}

void VantrelCompressorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Decaying filter and envelope states would otherwise reach denormal numbers, which many
    // processors handle slowly.
    juce::ScopedNoDenormals noDenormals;

    // Catches a rate that was set without a new prepareToPlay; 0 means that none is known yet.
    if (const double sampleRate = getSampleRate(); sampleRate > 0.0 && sampleRate != lastSampleRate)
        sampleRateChanged (sampleRate);

    const int numSamples = buffer.getNumSamples();
    if (numSamples != lastBlockSize)
        blockSizeChanged (numSamples);

    // Output channels beyond the inputs carry no signal of ours and may hold leftovers. A buffer
    // flagged as cleared is silent already.
    if (! buffer.hasBeenCleared())
        for (int channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
            buffer.clear (channel, 0, numSamples);

    // The views share the buffer's memory, so what is written to mainBus is the plug-in's output.
    auto mainBus = getInputBusView (buffer, 0);
    auto sideChainBus = getInputBusView (buffer, 1);

    // Read once: a click between two reads would give a half-bypassed block.
    const bool bypassed = bypassParameter->getValue() != 0.0f;

    // The display gets the input as it arrived, ahead of the input gain, whereas the input meters
    // further down measure after that gain.
    pushParameterValuesToDisplay (numSamples);
    pushInputToDisplay (mainBus);

    if (! bypassed)
    {
        // NaN or infinite samples would stay in the preamp's, the engine's and the
        // limiter's state for good.
        for (int channel = 0; channel < mainBus.getNumChannels(); ++channel)
            if (! blockKernels::allFinite (mainBus.getReadPointer (channel), numSamples))
                blockKernels::replaceNonFinite (mainBus.getWritePointer (channel), numSamples);

        applyInputGain (mainBus);
    }

    blockKernels::Levels inputLevels;
    const bool inputLevelsMeasured = measureInputLevels (mainBus, inputLevels);

    if (! bypassed)
    {
        // Read once, so that the filter and the choice of levels below agree: once the preamp has
        // changed the samples, the measured levels no longer describe them.
        const bool preamp = preampOn.load();
        if (preamp)
        {
            juce::dsp::AudioBlock<float> block (mainBus);
            preampFilter.process (juce::dsp::ProcessContextReplacing<float> (block));
        }

        // Without the preamp the engine reads what the meters just measured.
        compressorEngine->process (mainBus, sideChainBus, inputLevelsMeasured && ! preamp ? &inputLevels : nullptr);

        // With auto makeup on, the manual output gain is left out; its smoother stands still, and
        // a new target is not picked up until this call runs again.
        if (! autoMakeupOn.load())
            applyOutputGain (mainBus);

        // Last in the chain, so that it also holds peaks raised by the output gain.
        if (limiterOn.load())
        {
            juce::dsp::AudioBlock<float> block (mainBus);
            outputLimiter.process (juce::dsp::ProcessContextReplacing<float> (block));
        }
    }

    // Outside the bypass test, so the display and the output meters go on showing the sound that
    // passes through.
    pushOutputToDisplay (mainBus);
    measureOutputLevels (mainBus);
}

void VantrelCompressorAudioProcessor::processorLayoutsChanged()
{
    for (int busIndex = 0; busIndex < (int) std::size (inputBusOffset); ++busIndex)
    {
        // A bus that does not exist is stored with offset 0 and no channels, which getInputBusView
        // turns into an empty view.
        const bool exists = busIndex < getBusCount (true);
        inputBusOffset[busIndex].store (exists ? getChannelIndexInProcessBlockBuffer (true, busIndex, 0) : 0, std::memory_order_relaxed);
        inputBusChannels[busIndex].store (exists ? getChannelCountOfBus (true, busIndex) : 0, std::memory_order_relaxed);
    }
}

juce::AudioBuffer<float> VantrelCompressorAudioProcessor::getInputBusView (juce::AudioBuffer<float>& buffer, int busIndex) const noexcept
{
    // As getBusBuffer, but limited to the channels the buffer really has: a buffer handed
    // over with fewer channels than the bus would otherwise give a view onto pointers
    // past its end.
    const int offset = inputBusOffset[busIndex].load (std::memory_order_relaxed);
    // For a bus of two channels at offset 2, a buffer of three channels leaves 1 and a buffer of
    // two leaves 0. The inner jmax keeps the upper limit from going negative when the buffer ends
    // before the offset.
    const int numChannels = juce::jlimit (0, juce::jmax (0, buffer.getNumChannels() - offset), inputBusChannels[busIndex].load (std::memory_order_relaxed));

    // An empty view points at the start of the channel array, so no address beyond the array is
    // formed.
    return { buffer.getArrayOfWritePointers() + (numChannels > 0 ? offset : 0), numChannels, buffer.getNumSamples() };
}

void VantrelCompressorAudioProcessor::pushParameterValuesToDisplay (int numSamples) noexcept
{
    const auto push = [numSamples] (juce::OwnedArray<VantrelDbViewerComponent::ChannelInfo>& history, float value) {
        // getFirst answers null for an empty list, so a history without a record is passed over.
        // The value is repeated once per sample to keep the history in step with the audio.
        if (auto* record = history.getFirst())
            record->pushRepeated (value, numSamples);
    };

    // The threshold is pushed in decibels, so 0.8 on -50..0 arrives as -10; the other three stay
    // in 0..1.
    push (dbViewer->tresholdHistory, tresholdReader->convertFrom0to1 (tresholdReader->getValue()));
    push (dbViewer->ratioHistory, ratioReader->getValue());
    push (dbViewer->attackHistory, attackReader->getValue());
    push (dbViewer->releaseHistory, releaseReader->getValue());
}

void VantrelCompressorAudioProcessor::pushInputToDisplay (const juce::AudioBuffer<float>& mainBus) noexcept
{
    // Silence is judged on the first channel. The tests run from left to right, so a bus without
    // channels is never asked for its samples.
    const bool silent = mainBus.getNumChannels() == 0 || mainBus.hasBeenCleared()
                        || blockKernels::sumOfSquares (mainBus.getReadPointer (0), mainBus.getNumSamples()) == 0.0;
    if (silent)
    {
        wasSilent = true;
    }
    else if (wasSilent)
    {
        // Only the step from silence to sound resets the counters, and it does so before that
        // block is pushed.
        dbViewer->resetSubSampleCounters();
        wasSilent = false;
    }

    dbViewer->pushInputBuffer (mainBus);
}

void VantrelCompressorAudioProcessor::pushOutputToDisplay (const juce::AudioBuffer<float>& mainBus) noexcept
{
    dbViewer->pushOutputBuffer (mainBus);
}

void VantrelCompressorAudioProcessor::applyGain (GainSmoother& gain, TargetHandOver& target, juce::AudioBuffer<float>& mainBus) noexcept
{
    if (float newTarget; target.takeNew (newTarget))
        gain.setTargetValue (newTarget);

    const int numSamples = mainBus.getNumSamples();
    // Each block gets one straight line from the smoother's current value to the value it reaches
    // by the end, so a 44-sample ramp that begins in a 512-sample block is spread over all 512.
    const float start = gain.getCurrentValue();
    gain.skip (numSamples);
    const float end = gain.getNextValue();

    if (numSamples > 0)
        mainBus.applyGainRamp (0, numSamples, start, end);
}

void VantrelCompressorAudioProcessor::applyInputGain (juce::AudioBuffer<float>& mainBus) noexcept
{
    applyGain (inputGain, inputGainTarget, mainBus);
}

void VantrelCompressorAudioProcessor::applyOutputGain (juce::AudioBuffer<float>& mainBus) noexcept
{
    applyGain (outputGain, outputGainTarget, mainBus);
}

namespace
{
// RMS left, RMS right, peak left, peak right; 0 for a channel the bus lacks. Answers whether
// `levels` holds the two channels' levels.
bool measureLevels (const juce::AudioBuffer<float>& bus,
                    std::atomic<float>& rmsLeft,
                    std::atomic<float>& rmsRight,
                    std::atomic<float>& peakLeft,
                    std::atomic<float>& peakRight,
                    blockKernels::Levels& levels) noexcept
{
    const int numSamples = bus.getNumSamples();
    const bool clear = bus.hasBeenCleared();
    // Two channels are measured in a single pass. A bus flagged as clear skips the kernels, since
    // its levels are known to be 0.
    if (bus.getNumChannels() >= 2 && ! clear)
    {
        blockKernels::levelsStereo (bus.getReadPointer (0), bus.getReadPointer (1), numSamples, levels);
        // Relaxed order is enough because each value stands alone; a meter may briefly pair a new
        // left value with an old right one.
        rmsLeft.store (blockKernels::rmsOf (levels.sumOfSquares[0], numSamples), std::memory_order_relaxed);
        rmsRight.store (blockKernels::rmsOf (levels.sumOfSquares[1], numSamples), std::memory_order_relaxed);
        peakLeft.store (levels.peak[0], std::memory_order_relaxed);
        peakRight.store (levels.peak[1], std::memory_order_relaxed);
        return true;
    }

    const auto rms = [&] (int channel) {
        return channel < bus.getNumChannels() && ! clear ? blockKernels::rms (bus.getReadPointer (channel), numSamples) : 0.0f;
    };
    const auto peak = [&] (int channel) {
        return channel < bus.getNumChannels() && ! clear ? blockKernels::absolutePeak (bus.getReadPointer (channel), numSamples)
                                                         : 0.0f;
    };

    rmsLeft.store (rms (0), std::memory_order_relaxed);
    rmsRight.store (rms (1), std::memory_order_relaxed);
    peakLeft.store (peak (0), std::memory_order_relaxed);
    peakRight.store (peak (1), std::memory_order_relaxed);
    // On this path `levels` has not been written, so the caller may use it only after an answer of
    // true.
    return false;
}
} // namespace

bool VantrelCompressorAudioProcessor::measureInputLevels (const juce::AudioBuffer<float>& mainBus, blockKernels::Levels& levels) noexcept
{
    return measureLevels (mainBus, meterTaps.inputRmsLeft, meterTaps.inputRmsRight, meterTaps.inputPeakLeft, meterTaps.inputPeakRight, levels);
}

void VantrelCompressorAudioProcessor::measureOutputLevels (const juce::AudioBuffer<float>& mainBus) noexcept
{
    // Needed only as working space; the meters are the result, so the answer is dropped.
    blockKernels::Levels levels;
    measureLevels (mainBus, meterTaps.outputRmsLeft, meterTaps.outputRmsRight, meterTaps.outputPeakLeft, meterTaps.outputPeakRight, levels);
}

double VantrelCompressorAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VantrelCompressorAudioProcessor::acceptsMidi() const { return false; }
bool VantrelCompressorAudioProcessor::producesMidi() const { return false; }
bool VantrelCompressorAudioProcessor::isMidiEffect() const { return false; }

// createEditor is defined with the editor, under editor/.
bool VantrelCompressorAudioProcessor::hasEditor() const { return true; }

juce::pointer_sized_int VantrelCompressorAudioProcessor::handleVstManufacturerSpecific (juce::int32, juce::pointer_sized_int, void*, float)
{
    // 0 tells the host that the call was not handled.
    return 0;
}

void VantrelCompressorAudioProcessor::handleVstHostCallbackAvailable (std::function<VstHostCallbackType>&& callback)
{
    // The framework calls this on a finished processor, so the engine already exists.
    compressorEngine->setHostCallback (std::move (callback));
}

// Programs are not used; a single unnamed one is reported because some hosts cope badly with none.
int VantrelCompressorAudioProcessor::getNumPrograms() { return 1; }
int VantrelCompressorAudioProcessor::getCurrentProgram() { return 0; }
void VantrelCompressorAudioProcessor::setCurrentProgram (int) {}
const juce::String VantrelCompressorAudioProcessor::getProgramName (int) { return {}; }
void VantrelCompressorAudioProcessor::changeProgramName (int, const juce::String&) {}

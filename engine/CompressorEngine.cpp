#include "engine/CompressorEngine.h"
#include "engine/StoredValues.h"

#include "engine/BlockKernels.h"

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

namespace
{
float currentValueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}
} // namespace

CompressorEngine::CompressorEngine (const ParameterList& parameters,
                                    float* tresholdVal,
                                    float* ratioVal,
                                    float* attackVal,
                                    float* releaseVal)
    : parameterList (parameters),
      tresholdStoredValue (tresholdVal),
      ratioStoredValue (ratioVal),
      attackStoredValue (attackVal),
      releaseStoredValue (releaseVal)
{
    attackParameter = pick (Attack);
    tresholdParameter = pick (Treshold);
    releaseParameter = pick (Release);
    ratioParameter = pick (Ratio);
    outputGainParameter = pick (OutputGain);
    mixParameter = pick (Mix);
    autoMakeupParameter = pick (AutoMakeup);

    // The controls the automatic modes write, before any attachment can hear of them.
    const std::pair<AutoSwitch*, juce::RangedAudioParameter*> writtenControls[] = {
        { &tresholdAuto, tresholdParameter }, { &ratioAuto, ratioParameter }, { &attackAuto, attackParameter }, { &releaseAuto, releaseParameter }
    };
    for (const auto& [mode, control] : writtenControls)
        mode->echoSlot = automation.add (*control);

    attachMainParameters();
    attachAutoFlagParameters();
    attachForceParameters();
    attachAutoRangeParameters();
    attachSideChainParameters();
    attachInputGainParameter();
    attachAutoMakeupParameter();

    // The resets of the initial updates compute with a ratio and threshold of 0 and leave
    // the maxima without a value, so that the first block's peaks take their place.
    constructing = false;
    levelMaximaResetPending.store (false);
}

CompressorEngine::~CompressorEngine() = default;

juce::RangedAudioParameter* CompressorEngine::pick (int index) const
{
    if (index < 0 || (size_t) index >= parameterList.size())
        throw std::out_of_range ("invalid vector subscript");

    return parameterList[(size_t) index];
}

CompressorEngine::Attachment CompressorEngine::makeAttachment (juce::RangedAudioParameter& parameter,
                                                               std::function<void (float)> callback)
{
    return std::make_unique<juce::ParameterAttachment> (parameter, std::move (callback), nullptr);
}

void CompressorEngine::resetLevelMaxima() noexcept
{
    if (! constructing)
        levelMaximaResetPending.store (true);
}

void CompressorEngine::attachMainParameters()
{
    attackRange.scale = attackParameter->getNormalisableRange().end;
    attackAttachment = makeAttachment (*attackParameter, [this] (float v) {
        if (isOwnWriteArriving (attackAuto))
            return;
        if (! attackAuto.isOn.load())
            resetLevelMaxima();
        attackTimeMs.store (v);
    });

    tresholdAttachment = makeAttachment (*tresholdParameter, [this] (float v) {
        if (isOwnWriteArriving (tresholdAuto))
            return;
        if (! tresholdAuto.isOn.load())
            resetLevelMaxima();
        tresholdTarget.write (v);
    });

    releaseRange.scale = releaseParameter->getNormalisableRange().end;
    releaseAttachment = makeAttachment (*releaseParameter, [this] (float v) {
        if (isOwnWriteArriving (releaseAuto))
            return;
        if (! releaseAuto.isOn.load())
            resetLevelMaxima();
        releaseTimeMs.store (v);
    });

    ratioAttachment = makeAttachment (*ratioParameter, [this] (float v) {
        if (isOwnWriteArriving (ratioAuto))
            return;
        if (! ratioAuto.isOn.load())
            resetLevelMaxima();
        ratioTarget.write (v);
    });

    // The engine keeps no output gain; the processor applies it.
    outputGainAttachment = makeAttachment (*outputGainParameter, [this] (float) { resetLevelMaxima(); });

    mixAttachment = makeAttachment (*mixParameter, [this] (float) {
        resetLevelMaxima();
        mixTarget.write (mixParameter->getValue());
    });

    tresholdRange.scale = tresholdParameter->getNormalisableRange().start;
    ratioRange.scale = ratioParameter->getNormalisableRange().end;

    attackAttachment->sendInitialUpdate();
    releaseAttachment->sendInitialUpdate();
}

void CompressorEngine::attachSwitch (AutoSwitch& mode, int index, juce::RangedAudioParameter* control, float* storedValue)
{
    mode.parameter = pick (index);
    mode.control = control;
    mode.controlReader.emplace (*control);
    mode.storedValue = storedValue;
    mode.attachment = makeAttachment (*mode.parameter, [this, &mode] (float) {
        resetLevelMaxima();

        // The switch's value now, not the one this callback was posted with: a callback that
        // arrives late must not bring back a value that has been replaced since.
        const std::lock_guard<std::mutex> lock (modeDecisions);
        if (! applyingValues)
            switchMode (mode, mode.parameter->getValue() != 0.0f, ! constructing);
    });
    mode.attachment->sendInitialUpdate();
}

void CompressorEngine::switchMode (AutoSwitch& mode, bool on, bool storeControlValue)
{
    if (on == mode.isOn.load())
        return;

    if (on)
    {
        // Before the flag, so that the audio thread's first write comes after it.
        if (storeControlValue && ! mode.wasAuto.load())
            storeStoredValue (mode.storedValue, mode.control->getValue());
        mode.keepAppliedValue.store (false);
    }

    mode.isOn.store (on);
}

void CompressorEngine::attachAutoFlagParameters()
{
    attachSwitch (attackAuto, IsAutonAttack, attackParameter, attackStoredValue);
    attachSwitch (releaseAuto, IsAutoRelease, releaseParameter, releaseStoredValue);
    attachSwitch (ratioAuto, IsAutoRatio, ratioParameter, ratioStoredValue);
    attachSwitch (tresholdAuto, IsAutoTreshold, tresholdParameter, tresholdStoredValue);
}

void CompressorEngine::attachForceParameters()
{
    const auto attachForce = [this] (ForceValue& force, int index) {
        force.attachment = makeAttachment (*pick (index), [this, &force] (float v) {
            resetLevelMaxima();
            force.value.store (v);
        });
    };

    attachForce (attackForce, AttackForce);
    attachForce (tresholdForce, TresoldForce);
    attachForce (releaseForce, ReleaseForce);
    attachForce (ratioForce, RatioForce);

    for (auto* force : { &attackForce, &tresholdForce, &releaseForce, &ratioForce })
        force->attachment->sendInitialUpdate();
}

void CompressorEngine::attachAutoRangeParameters()
{
    // The threshold's bounds are knob positions on its own range; the others scale the end.
    const auto attachRange = [this] (AutoRange& range, int minIndex, int maxIndex, bool asPosition) {
        const auto bound = [&range, asPosition] (float v) { return asPosition ? (1.0f - v) * range.scale : v * range.scale; };

        range.minParameter = pick (minIndex);
        range.maxParameter = pick (maxIndex);
        range.minAttachment = makeAttachment (*range.minParameter, [this, &range, bound] (float v) {
            resetLevelMaxima();
            range.start.store (bound (v));
        });
        range.maxAttachment = makeAttachment (*range.maxParameter, [this, &range, bound] (float v) {
            resetLevelMaxima();
            range.end.store (bound (v));
        });
        range.minAttachment->sendInitialUpdate();
        range.maxAttachment->sendInitialUpdate();
    };

    attachRange (attackRange, MinAutonAttack, MaxAutonAttack, false);
    attachRange (releaseRange, MinAutoRelease, MaxAutoRelease, false);
    attachRange (tresholdRange, MinAutoTreshold, MaxAutoTreshold, true);
    attachRange (ratioRange, MinAutoRatio, MaxAutoRatio, false);
}

void CompressorEngine::attachSideChainParameters()
{
    const auto attachSideChain = [this] (SideChainSwitch& sideChain, int index, bool resets) {
        sideChain.attachment = makeAttachment (*pick (index), [this, &sideChain, resets] (float v) {
            if (resets)
                resetLevelMaxima();
            sideChain.isOn.store (v != 0.0f);
        });
    };

    attachSideChain (tresholdSideChain, IsTresholdSideChainOn, true);
    attachSideChain (ratioSideChain, IsRatioSideChainOn, false);
    attachSideChain (attackSideChain, IsAttackSideChainOn, true);
    attachSideChain (releaseSideChain, IsReleaseSideChainOn, true);

    for (auto* sideChain : { &tresholdSideChain, &ratioSideChain, &attackSideChain, &releaseSideChain })
        sideChain->attachment->sendInitialUpdate();
}

void CompressorEngine::attachInputGainParameter()
{
    // The processor applies the input gain; a change only restarts the maxima.
    inputGainParameter = pick (InputGain);
    inputGainAttachment = makeAttachment (*inputGainParameter, [this] (float) { resetLevelMaxima(); });
}

void CompressorEngine::attachAutoMakeupParameter()
{
    autoMakeupAttachment = makeAttachment (*autoMakeupParameter, [this] (float v) {
        if (v == 0.0f)
            resetLevelMaxima();
        autoMakeupOn.store (v != 0.0f);
    });
    autoMakeupAttachment->sendInitialUpdate();
}

void CompressorEngine::setSampleRate (double sampleRate)
{
    const auto rampOf = [sampleRate] (double seconds) { return (int) std::floor (seconds * sampleRate); };

    // Targets are skipped before the parameters are read, so that one written meanwhile
    // still arrives.
    tresholdTarget.skipWritten();
    tresholdValue.reset (rampOf (0.12));
    tresholdValue.setCurrentAndTargetValue (currentValueOf (*tresholdParameter));

    ratioTarget.skipWritten();
    ratioValue.reset (rampOf (0.12));
    ratioValue.setCurrentAndTargetValue (currentValueOf (*ratioParameter));

    makeUpGain.setCurrentAndTargetValue (0.0f);
    makeUpGain.reset (rampOf (0.1));

    mixTarget.skipWritten();
    mixValue.reset (rampOf (0.1));
    mixValue.setCurrentAndTargetValue (mixParameter->getValue());

    // Re-preparing the detector gives it the new rate's coefficients and clears its
    // states; two states, sized once.
    detector.setLevelCalculationType (juce::dsp::BallisticsFilterLevelCalculationType::peak);
    detector.setAttackTime (attackTimeMs.load());
    detector.setReleaseTime (releaseTimeMs.load());
    detector.prepare ({ sampleRate, (juce::uint32) juce::jmax (1, blockSize), 2 });
    expFactor = -2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate;
    appliedAttackMs = appliedReleaseMs = -1.0f;
    envelope[0] = envelope[1] = 0.0f;
}

void CompressorEngine::setBlockSize (int newBlockSize)
{
    blockSize = juce::jmax (0, newBlockSize);
    for (auto* buffer : { &dryBuffer, &wetBuffer, &envelopeBuffer })
        buffer->setSize (2, blockSize, false, false, true);

    for (auto* list : { &tresholdPerSample, &ratioPerSample, &mixPerSample, &makeUpPerSample })
        if (list->values.size() < (size_t) blockSize)
            list->values.resize ((size_t) blockSize);
}

void CompressorEngine::setEnvelope (int channel, float value) noexcept
{
    if (channel == 0 || channel == 1)
        envelope[channel] = value;
}

float CompressorEngine::getEnvelope (int channel) const noexcept
{
    return channel == 0 || channel == 1 ? envelope[channel] : 0.0f;
}

void CompressorEngine::waitForAutoModeWrites() const noexcept
{
    // Bounded: a host that blocks its audio thread on a lock the message thread holds
    // must not turn this into a deadlock.
    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + 100.0;

    while (autoModeWritesInFlight.load() != 0 && juce::Time::getMillisecondCounterHiRes() < giveUpAt)
        std::this_thread::yield();
}

CompressorEngine::ScopedAutoModesSuspension::ScopedAutoModesSuspension (CompressorEngine* engineToSuspend,
                                                                       AppliedValues appliedValues)
    : engine (engineToSuspend), kind (appliedValues)
{
    if (engine == nullptr)
        return;

    {
        const std::lock_guard<std::mutex> lock (engine->modeDecisions);
        wasApplying = std::exchange (engine->applyingValues, true);
    }

    wasEnabled = engine->autoModesEnabled.exchange (false);
    engine->waitForAutoModeWrites();
}

CompressorEngine::ScopedAutoModesSuspension::~ScopedAutoModesSuspension()
{
    if (engine == nullptr)
        return;

    AutoSwitch* const modes[] { &engine->tresholdAuto, &engine->ratioAuto, &engine->attackAuto, &engine->releaseAuto };
    bool restores[std::size (modes)] {};

    {
        const std::lock_guard<std::mutex> lock (engine->modeDecisions);

        for (size_t k = 0; k < std::size (modes); ++k)
        {
            auto* mode = modes[k];
            const bool on = mode->parameter->getValue() != 0.0f;

            if (on)
            {
                // A preset brings no stored values: the one it switches on comes back to the
                // preset's own value.
                if (kind == AppliedValues::preset && ! mode->isOn.load())
                    storeStoredValue (mode->storedValue, mode->control->getValue());
                mode->keepAppliedValue.store (false);
            }
            else
            {
                // A state returns every parameter as saved. A preset that switches off a mode
                // that has run (or was still to restore) gives its control the stored value,
                // as the user switching it off would. Either way the audio thread's restore
                // still to come is dropped.
                restores[k] = kind == AppliedValues::preset && mode->wasAuto.load() && ! mode->keepAppliedValue.load();
                mode->keepAppliedValue.store (true);
            }

            mode->isOn.store (on);
        }

        engine->applyingValues = wasApplying;
    }

    // Outside the lock: the host hears of these writes and may call back in.
    for (size_t k = 0; k < std::size (modes); ++k)
        if (restores[k])
            modes[k]->control->setValueNotifyingHost (loadStoredValue (modes[k]->storedValue));

    engine->autoModesEnabled.store (wasEnabled);
}

float CompressorEngine::detectorCoefficient (float timeMs) const noexcept
{
    return timeMs < 1.0e-3f ? 0.0f : (float) std::exp (expFactor / (double) timeMs);
}

void CompressorEngine::takeOverChanges() noexcept
{
    const auto takeOver = [] (TargetHandOver& handOver, Smoothed& smoothed) {
        if (float target; handOver.takeNew (target))
            smoothed.setTargetValue (target);
    };

    takeOver (tresholdTarget, tresholdValue);
    takeOver (ratioTarget, ratioValue);
    takeOver (mixTarget, mixValue);

    if (const float attackMs = attackTimeMs.load (std::memory_order_relaxed); attackMs != appliedAttackMs)
    {
        appliedAttackMs = attackMs;
        attackCoefficient = detectorCoefficient (attackMs);
    }

    if (const float releaseMs = releaseTimeMs.load (std::memory_order_relaxed); releaseMs != appliedReleaseMs)
    {
        appliedReleaseMs = releaseMs;
        releaseCoefficient = detectorCoefficient (releaseMs);
    }

    // Read before the exchange: most blocks have nothing pending, and a plain load costs
    // less than a locked exchange.
    if (levelMaximaResetPending.load (std::memory_order_relaxed) && levelMaximaResetPending.exchange (false))
    {
        inputLevelMax = outputLevelMax = (1.0f - 1.0f / ratioValue.getCurrentValue()) * tresholdValue.getCurrentValue();
        inputMaximum = outputMaximum = {};
    }
}

float CompressorEngine::getRmsLevelDb (const juce::AudioBuffer<float>& block) noexcept
{
    const int numChannels = block.getNumChannels();
    const int numSamples = block.getNumSamples();
    if (numChannels <= 0)
        return -100.0f;

    double sum = 0.0;
    if (! block.hasBeenCleared())
        for (int ch = 0; ch < numChannels; ++ch)
            sum += blockKernels::rms (block.getReadPointer (ch), numSamples);

    return blockKernels::meanRmsToDecibels ((float) (sum / numChannels));
}

void CompressorEngine::process (juce::AudioBuffer<float>& mainBlock,
                                juce::AudioBuffer<float>& sideChainBlock,
                                const blockKernels::Levels* mainLevels) noexcept
{
    const int numChannels = juce::jmin (mainBlock.getNumChannels(), 2);
    const int numSamples = mainBlock.getNumSamples();
    if (numChannels == 0 || numSamples <= 0)
        return;

    if (numSamples > dryBuffer.getNumSamples() || (size_t) numSamples > tresholdPerSample.values.size())
        setBlockSize (numSamples); // a longer block than any announced: grows once

    takeOverChanges();

    channels[0] = mainBlock.getWritePointer (0);
    if (numChannels > 1)
    {
        channels[1] = mainBlock.getWritePointer (1);
    }
    else
    {
        // A mono block runs as two equal channels; the second one is thrown away.
        channels[1] = dryBuffer.getWritePointer (1);
        juce::FloatVectorOperations::copy (channels[1], channels[0], numSamples);
    }

    blockKernels::Levels input;
    if (mainLevels != nullptr && numChannels > 1)
        input = *mainLevels;
    else
        blockKernels::levelsStereo (channels[0], channels[1], numSamples, input);
    if (! std::isfinite (input.sumOfSquares[0] + input.sumOfSquares[1]))
    {
        // NaN or infinite samples would stay in the detector and the maxima for good.
        blockKernels::replaceNonFinite (channels[0], numSamples);
        blockKernels::replaceNonFinite (channels[1], numSamples);
        blockKernels::levelsStereo (channels[0], channels[1], numSamples, input);
    }

    channelRms[0] = blockKernels::rmsOf (input.sumOfSquares[0], numSamples);
    channelRms[1] = blockKernels::rmsOf (input.sumOfSquares[1], numSamples);

    hasSideChainChannels = sideChainBlock.getNumChannels() > 0 && sideChainBlock.getNumSamples() >= numSamples;
    blockSideChain = &sideChainBlock;
    levelsInDecibels = false;

    // One count of the writes under way for all the block's automatic-mode steps, not one per
    // step: a locked increment costs more than the rest of a step.
    blockCountsAutoWrites = anyAutoStepToRun();
    if (blockCountsAutoWrites)
        autoModeWritesInFlight.fetch_add (1);

    updateAutoAttackRelease (sideChainBlock, numSamples);

    inputMaximum.follow (juce::jmax (input.peak[0], input.peak[1]), inputLevelMax);

    computeGain (numSamples);

    if (blockCountsAutoWrites)
        autoModeWritesInFlight.fetch_sub (1);
    blockCountsAutoWrites = false;
    automation.publish();

    outputMaximum.follow (juce::jmax (blockKernels::absolutePeak (wetBuffer.getReadPointer (0), numSamples),
                                      blockKernels::absolutePeak (wetBuffer.getReadPointer (1), numSamples)),
                          outputLevelMax);

    updateMakeUpGain();
    mixDryWet (numSamples);
}

void CompressorEngine::PeakMaximum::follow (float peak, float& levelMax) noexcept
{
    // Decibels grow with the peak: one no larger than the last converted cannot raise the
    // maximum, and most blocks' peaks are not.
    if (std::isnan (levelMax) || peak > converted)
    {
        const float peakDb = blockKernels::decibels (peak);
        levelMax = std::isnan (levelMax) ? peakDb : juce::jmax (levelMax, peakDb);
        converted = peak;
    }
}

float CompressorEngine::levelFor (const SideChainSwitch& sideChain) noexcept
{
    // In decibels only once a mode asks: most blocks run none.
    if (! levelsInDecibels)
    {
        mainLevelDb = blockKernels::meanRmsToDecibels ((float) (((double) channelRms[0] + (double) channelRms[1]) / 2.0));
        sideChainLevelDb = hasSideChainChannels ? getRmsLevelDb (*blockSideChain) : mainLevelDb;
        levelsInDecibels = true;
    }
    return sideChain.isOn.load() ? sideChainLevelDb : mainLevelDb;
}

void CompressorEngine::updateAutoAttackRelease (const juce::AudioBuffer<float>& sideChainBlock, int numSamples) noexcept
{
    updateAutoAttack();
    updateAutoRelease();

    const float* source[2] { channels[0], channels[1] };
    float gateLevel = juce::jmax (channelRms[0], channelRms[1]);

    if (tresholdSideChain.isOn.load() && hasSideChainChannels)
    {
        // The gate opens on the louder of the channels the detector follows.
        gateLevel = 0.0f;
        for (int ch = 0; ch < 2; ++ch)
        {
            if (ch < sideChainBlock.getNumChannels())
                source[ch] = sideChainBlock.getReadPointer (ch);
            gateLevel = juce::jmax (gateLevel, blockKernels::rms (source[ch], numSamples));
        }
    }

    // The detector itself runs in the gain computer's loop, where its recursion overlaps
    // the vector work; here only what it follows is decided.
    detectorSource[0] = source[0];
    detectorSource[1] = source[1];
    gateOpen = (double) gateLevel >= 0.0001;
}

void CompressorEngine::RampValues::fill (float value, int numSamples) noexcept
{
    if (numSamples <= heldLength && juce::readUnaligned<std::uint32_t> (&value) == juce::readUnaligned<std::uint32_t> (&held))
        return;

    juce::FloatVectorOperations::fill (values.data(), value, numSamples);
    held = value;
    heldLength = numSamples;
}

void CompressorEngine::drawRamp (Smoothed& smoothed, RampValues& values, int numSamples) noexcept
{
    if (! smoothed.isSmoothing())
    {
        values.fill (smoothed.getTargetValue(), numSamples);
        return;
    }

    float* const destination = values.forRamp();

    // The values getNextValue would give one by one, then the smoother moves on as far.
    const int steps = smoothed.getStepsLeft();
    const float start = smoothed.getCurrentValue();
    const float target = smoothed.getTargetValue();
    blockKernels::linearRamp (destination, numSamples, start, (target - start) / (float) steps, steps, target);
    smoothed.skip (numSamples);
}

void CompressorEngine::computeGain (int numSamples) noexcept
{
    updateAutoTreshold();
    updateAutoRatio();

    drawRamp (tresholdValue, tresholdPerSample, numSamples);
    drawRamp (ratioValue, ratioPerSample, numSamples);

    float* envelope0 = envelopeBuffer.getWritePointer (0);
    float* envelope1 = envelopeBuffer.getWritePointer (1);
    float* wet0 = wetBuffer.getWritePointer (0);
    float* wet1 = wetBuffer.getWritePointer (1);

    if (gateOpen)
    {
        blockKernels::detectAndComputeGainStereo ({ detectorSource[0], detectorSource[1], envelope0, envelope1, channels[0], channels[1], wet0, wet1 },
                                                  tresholdPerSample.data(),
                                                  ratioPerSample.data(),
                                                  numSamples,
                                                  attackCoefficient,
                                                  releaseCoefficient,
                                                  envelope[0],
                                                  envelope[1]);
        return;
    }

    // A closed gate: no envelope, and the detector keeps its state.
    juce::FloatVectorOperations::clear (envelope0, numSamples);
    juce::FloatVectorOperations::clear (envelope1, numSamples);
    blockKernels::computeGainStereo (envelope0, envelope1, channels[0], channels[1], wet0, wet1, tresholdPerSample.data(), ratioPerSample.data(), numSamples);
}

float CompressorEngine::PowerOfTen::operator() (float exponent) noexcept
{
    // The maxima change seldom: most blocks ask for the power of the block before.
    if (juce::readUnaligned<std::uint32_t> (&exponent) != juce::readUnaligned<std::uint32_t> (&lastExponent))
    {
        lastExponent = exponent;
        lastPower = std::pow (10.0f, exponent);
    }
    return lastPower;
}

void CompressorEngine::updateMakeUpGain() noexcept
{
    const float difference = inputLevelMax - outputLevelMax;

    if (autoMakeupOn.load())
    {
        makeUpGain.setTargetValue (difference > -100.0f ? makeUpPower (0.05f * difference) : 0.0f);
    }
    else
    {
        const float gain = makeUpPower (0.05f * std::abs (outputLevelMax - inputLevelMax));
        makeUpGain.setCurrentAndTargetValue (std::isfinite (gain) ? gain : 1.0f);
    }
}

void CompressorEngine::mixDryWet (int numSamples) noexcept
{
    drawRamp (mixValue, mixPerSample, numSamples);

    // While "Auto Makeup" is on, the processor skips its output gain and the make-up gain
    // lifts the compressed signal before the mix.
    if (autoMakeupOn.load())
        drawRamp (makeUpGain, makeUpPerSample, numSamples);
    else
        makeUpPerSample.fill (1.0f, numSamples);

    blockKernels::mixStereo (channels[0],
                             channels[1],
                             wetBuffer.getReadPointer (0),
                             wetBuffer.getReadPointer (1),
                             mixPerSample.data(),
                             makeUpPerSample.data(),
                             numSamples);
}

void CompressorEngine::writeControl (AutoSwitch& mode, float normalised, bool restoring) noexcept
{
    const float stored = automation.write (mode.echoSlot, normalised);

    // What the control's attachment would do with the value once it arrived there; the
    // attachment leaves it to this when it does.
    const float value = mode.controlReader->convertFrom0to1 (stored);
    if (restoring)
        resetLevelMaxima();

    if (&mode == &tresholdAuto)
        tresholdTarget.writeOwn (value);
    else if (&mode == &ratioAuto)
        ratioTarget.writeOwn (value);
    else if (&mode == &attackAuto)
        attackTimeMs.store (value, std::memory_order_relaxed); // read by this thread only
    else if (&mode == &releaseAuto)
        releaseTimeMs.store (value, std::memory_order_relaxed);
}

bool CompressorEngine::isOwnWriteArriving (const AutoSwitch& mode) const noexcept
{
    return automation.isDeliveringOwnWrite (mode.echoSlot);
}

void CompressorEngine::runAutoStep (AutoSwitch& mode, const ForceValue& force, const AutoRange& range, bool followsLevel, const SideChainSwitch& sideChain) noexcept
{
    // A mode that is off and has nothing to restore writes nothing: no need to count it
    // (wasAuto is this thread's own; isOn turning on meanwhile counts from the next block).
    if (! mode.isOn.load() && ! mode.wasAuto.load (std::memory_order_relaxed))
        return;

    // Counted before the flag is read, so that waitForAutoModeWrites sees every write
    // that could still happen after the flag was cleared: by the block, or here for a mode
    // that went on after the block began.
    const bool countsItself = ! blockCountsAutoWrites;
    if (countsItself)
        autoModeWritesInFlight.fetch_add (1);

    if (autoModesEnabled.load())
    {
        const auto& control = *mode.controlReader;

        if (mode.isOn.load())
        {
            if (! mode.wasAuto.load (std::memory_order_relaxed)) // a store here would be a locked one
                mode.wasAuto.store (true);

            const float t = force.value.load (std::memory_order_relaxed) + levelFor (sideChain);
            const float q = tresholdRange.scale;
            const float distance = std::abs (juce::jmin (t, 0.0f)) / std::abs (q);
            float position = followsLevel ? (t > q ? 1.0f - distance : 0.0f) : (t > q ? distance : 1.0f);
            position = juce::jlimit (0.0f, 1.0f, position);

            const float lower = range.start.load (std::memory_order_relaxed);
            const float upper = range.end.load (std::memory_order_relaxed);
            const float value = control.snapToLegalValue (lower + (upper - lower) * position);
            writeControl (mode, control.convertTo0to1 (value), false);
        }
        else if (mode.wasAuto.load())
        {
            if (! mode.keepAppliedValue.exchange (false))
                writeControl (mode, loadStoredValue (mode.storedValue), true);
            mode.wasAuto.store (false);
        }
    }

    if (countsItself)
        autoModeWritesInFlight.fetch_sub (1);
}

bool CompressorEngine::anyAutoStepToRun() const noexcept
{
    for (const auto* mode : { &tresholdAuto, &ratioAuto, &attackAuto, &releaseAuto })
        if (mode->isOn.load() || mode->wasAuto.load (std::memory_order_relaxed))
            return true;
    return false;
}

void CompressorEngine::updateAutoTreshold() noexcept
{
    runAutoStep (tresholdAuto, tresholdForce, tresholdRange, true, tresholdSideChain);
}

void CompressorEngine::updateAutoRatio() noexcept
{
    runAutoStep (ratioAuto, ratioForce, ratioRange, false, ratioSideChain);
}

void CompressorEngine::updateAutoAttack() noexcept
{
    runAutoStep (attackAuto, attackForce, attackRange, false, attackSideChain);
}

void CompressorEngine::updateAutoRelease() noexcept
{
    runAutoStep (releaseAuto, releaseForce, releaseRange, false, releaseSideChain);
}

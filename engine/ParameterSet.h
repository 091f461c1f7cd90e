#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The fixed order by which every part of the plug-in addresses a parameter.
// This is not the host order (see createParameterLayout).
enum ParameterIndex : int
{
    Treshold = 0,
    Ratio,
    Attack,
    Release,
    OutputGain,
    InputGain,
    Bypass,
    Mix,
    ScreenSpeed,
    TresoldForce,
    MinAutoTreshold,
    MaxAutoTreshold,
    IsAutoTreshold,
    IsAutoTresholdVisible,
    IsTresholdSideChainOn,
    RatioForce,
    MinAutoRatio,
    MaxAutoRatio,
    IsAutoRatio,
    IsAutoRatioVisible,
    IsRatioSideChainOn,
    AttackForce,
    MinAutonAttack,
    MaxAutonAttack,
    IsAutonAttack,
    IsAutonAttackVisible,
    IsAttackSideChainOn,
    ReleaseForce,
    MinAutoRelease,
    MaxAutoRelease,
    IsAutoRelease,
    IsAutoReleaseVisible,
    IsReleaseSideChainOn,
    Preamp,
    Limiter,
    AutoMakeup,
    NumParameters
};

// Element i is the parameter of ParameterIndex i. Filled once in the processor's
// constructor and read without locking afterwards; the processor owns the objects.
using ParameterList = std::vector<juce::RangedAudioParameter*>;

// The display name of a ParameterIndex entry, "Unknown" for any other index.
[[nodiscard]] juce::String getParameterName (int index);

// The parameter ID: the name lower-cased, blanks removed.
[[nodiscard]] juce::String getParameterId (int index);

// A linear range whose to-0..1 conversion multiplies by a stored reciprocal, so that
// normalised defaults come out as 0.79999995 rather than 0.8 where float rounding says so.
[[nodiscard]] juce::NormalisableRange<float> makeLinearRange (float start, float end);

// The 0..1 range with step 1 that every switch parameter uses.
[[nodiscard]] juce::NormalisableRange<float> makeSwitchRange();

void addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                        int index,
                        juce::NormalisableRange<float> range,
                        float defaultValue,
                        const juce::String& label);

// The 36 parameters in host order.
[[nodiscard]] juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// Parameters whose value is 0 or 1.
[[nodiscard]] bool isSwitchParameter (int index) noexcept;

// The number by which the host knows the parameter of that index; -1 for none.
[[nodiscard]] int getHostIndex (int index) noexcept;

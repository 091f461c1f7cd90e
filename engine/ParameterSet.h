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

// The arithmetic of makeLinearRange's conversions, inline: the audio thread converts every
// block and should not call through the range's function objects for it.
struct LinearRange
{
    float start = 0.0f, end = 1.0f, width = 1.0f, reciprocal = 1.0f;

    [[nodiscard]] static LinearRange between (float start, float end) noexcept
    {
        return { start, end, end - start, 1.0f / (end - start) };
    }

    // The range's own three functions.
    [[nodiscard]] float fromProportion (float proportion) const noexcept { return width * proportion + start; }
    [[nodiscard]] float toProportion (float value) const noexcept { return (value - start) * reciprocal; }
    [[nodiscard]] float snap (float value) const noexcept { return value < start ? start : juce::jmin (end, value); }

    // As a parameter of this range converts, with its clamps.
    [[nodiscard]] float normalise (float value) const noexcept { return juce::jlimit (0.0f, 1.0f, toProportion (snap (value))); }
    [[nodiscard]] float denormalise (float normalised) const noexcept { return snap (fromProportion (juce::jlimit (0.0f, 1.0f, normalised))); }
};

// A linear range whose to-0..1 conversion multiplies by a stored reciprocal, so that
// normalised defaults come out as 0.79999995 rather than 0.8 where float rounding says so.
[[nodiscard]] juce::NormalisableRange<float> makeLinearRange (float start, float end);

// Reads a parameter on the audio thread: the same numbers as its getValue and its
// conversions, straight from a float parameter's value with the inline arithmetic when its
// range is a linear range of makeLinearRange, through the parameter itself otherwise.
class ParameterReader
{
public:
    explicit ParameterReader (juce::RangedAudioParameter& parameter);

    [[nodiscard]] float getValue() const noexcept
    {
        return floatParameter != nullptr ? range.normalise (floatParameter->get()) : parameter->getValue();
    }

    [[nodiscard]] float convertFrom0to1 (float normalised) const noexcept
    {
        return floatParameter != nullptr ? range.denormalise (normalised) : parameter->convertFrom0to1 (normalised);
    }

    [[nodiscard]] float convertTo0to1 (float value) const noexcept
    {
        return floatParameter != nullptr ? range.normalise (value) : parameter->convertTo0to1 (value);
    }

    [[nodiscard]] float snapToLegalValue (float value) const noexcept
    {
        return floatParameter != nullptr ? range.snap (value) : parameter->getNormalisableRange().snapToLegalValue (value);
    }

    [[nodiscard]] bool isInline() const noexcept { return floatParameter != nullptr; }

private:
    juce::RangedAudioParameter* parameter;
    const juce::AudioParameterFloat* floatParameter = nullptr; // null: the parameter converts
    LinearRange range;
};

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

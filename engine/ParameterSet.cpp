/*
 * Builds the plug-in's parameters from one table and answers questions about their names, IDs,
 * kinds and host numbers. Two orders meet here: the table follows ParameterIndex, while the layout
 * and the host numbers follow hostOrder. IDs are derived from the table's names, so renaming a row
 * also changes the key by which the processor looks the parameter up. The reader's constructor
 * decides once whether a parameter's conversions may be done inline.
 */
#include "engine/ParameterSet.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
// One row per parameter. For a switch the start and end are not used to build the layout, since
// makeSwitchRange supplies its range.
struct ParameterSpec
{
    // Also the source of the ID: "Output Gain" becomes "outputgain".
    const char* name;
    bool isSwitch;
    float start, end, defaultValue;
    const char* label;
};

// Indexed by ParameterIndex.
constexpr std::array<ParameterSpec, NumParameters> parameterSpecs { {
    { "Treshold", false, -50.0f, 0.0f, -10.0f, "dB" },
    { "Ratio", false, 1.0f, 16.0f, 4.0f, "" },
    { "Attack", false, 0.5f, 300.0f, 10.0f, "ms" },
    { "Release", false, 1.0f, 3000.0f, 50.0f, "ms" },
    { "Output Gain", false, -24.0f, 24.0f, 0.0f, "dB" },
    { "InputGain", false, -24.0f, 24.0f, 0.0f, "dB" },
    { "Bypass", true, 0.0f, 1.0f, 0.0f, "" },
    { "Mix", false, 0.0f, 100.0f, 100.0f, "" },
    { "ScreenSpeed", false, 325.0f, 1024.0f, 325.0f, "" },
    { "TresoldForce", false, -12.0f, 12.0f, 0.0f, "" },
    { "MinAutoTreshold", false, 0.0f, 1.0f, 0.0f, "" },
    { "MaxAutoTreshold", false, 0.0f, 1.0f, 1.0f, "" },
    { "IsAutoTreshold", true, 0.0f, 1.0f, 0.0f, "" },
    { "IsAutoTresholdVisible", true, 0.0f, 1.0f, 1.0f, "" },
    { "IsTresholdSideChainOn", true, 0.0f, 1.0f, 0.0f, "" },
    { "RatioForce", false, -12.0f, 12.0f, 0.0f, "" },
    { "MinAutoRatio", false, 0.0f, 1.0f, 0.0f, "" },
    { "MaxAutoRatio", false, 0.0f, 1.0f, 1.0f, "" },
    { "IsAutoRatio", true, 0.0f, 1.0f, 0.0f, "" },
    { "IsAutoRatioVisible", true, 0.0f, 1.0f, 0.0f, "" },
    { "IsRatioSideChainOn", true, 0.0f, 1.0f, 0.0f, "" },
    { "AttackForce", false, -12.0f, 12.0f, 0.0f, "" },
    { "MinAutonAttack", false, 0.0f, 1.0f, 0.0f, "" },
    { "MaxAutonAttack", false, 0.0f, 1.0f, 1.0f, "" },
    { "IsAutonAttack", true, 0.0f, 1.0f, 0.0f, "" },
    { "IsAutonAttackVisible", true, 0.0f, 1.0f, 0.0f, "" },
    { "IsAttackSideChainOn", true, 0.0f, 1.0f, 0.0f, "" },
    { "ReleaseForce", false, -12.0f, 12.0f, 0.0f, "" },
    { "MinAutoRelease", false, 0.0f, 1.0f, 0.0f, "" },
    { "MaxAutoRelease", false, 0.0f, 1.0f, 1.0f, "" },
    { "IsAutoRelease", true, 0.0f, 1.0f, 0.0f, "" },
    { "IsAutoReleaseVisible", true, 0.0f, 1.0f, 0.0f, "" },
    { "IsReleaseSideChainOn", true, 0.0f, 1.0f, 0.0f, "" },
    { "Preamp", true, 0.0f, 1.0f, 0.0f, "" },
    { "Limiter", true, 0.0f, 1.0f, 0.0f, "" },
    { "Auto Makeup", true, 0.0f, 1.0f, 0.0f, "" },
} };

// The position is the host's number, the value a ParameterIndex: Ratio has index 1 but host number
// 3, and from 9 on the two agree. Each index must stand here exactly once, because one left out
// would never be added to the layout and a repeated one would be added twice under the same ID.
constexpr std::array<int, NumParameters> hostOrder {
    Treshold, Attack, Release, Ratio, OutputGain, InputGain, Mix, ScreenSpeed, Bypass,
    9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35
};

// The length limit is ignored: -10 reads "-10.00" however short the host's field is.
juce::String valueToText (float value, int /*maximumLength*/)
{
    return juce::String (value, 2);
}

float textToValue (const juce::String& text)
{
    // Reads the number at the front and ignores what follows, so "-12 dB" gives -12; text without
    // a number gives 0.
    return text.getFloatValue();
}
} // namespace

juce::String getParameterName (int index)
{
    if (index < 0 || index >= NumParameters)
        return "Unknown";

    return parameterSpecs[(size_t) index].name;
}

juce::String getParameterId (int index)
{
    return getParameterName (index).toLowerCase().removeCharacters (" ");
}

bool isSwitchParameter (int index) noexcept
{
    return index >= 0 && index < NumParameters && parameterSpecs[(size_t) index].isSwitch;
}

int getHostIndex (int index) noexcept
{
    for (size_t hostIndex = 0; hostIndex < hostOrder.size(); ++hostIndex)
        if (hostOrder[hostIndex] == index)
            return (int) hostIndex;

    return -1;
}

juce::NormalisableRange<float> makeLinearRange (float start, float end)
{
    // The functions capture this range by value and ignore the bounds passed to them, so width and
    // reciprocal are worked out once and match, bit for bit, what ParameterReader computes from
    // the same start and end.
    const auto range = LinearRange::between (start, end);

    return { start,
             end,
             [range] (float, float, float proportion) { return range.fromProportion (proportion); },
             [range] (float, float, float value) { return range.toProportion (value); },
             [range] (float, float, float value) { return range.snap (value); } };
}

ParameterReader::ParameterReader (juce::RangedAudioParameter& p) : parameter (&p)
{
    // The range's function objects are opaque: the inline arithmetic is taken only where it
    // gives the parameter's own numbers, checked on points across and beyond the range.
    const auto* asFloat = dynamic_cast<const juce::AudioParameterFloat*> (&p);
    // The inline path reads the value through AudioParameterFloat::get(), so for another kind
    // floatParameter stays null and the parameter converts.
    if (asFloat == nullptr)
        return;

    const auto& own = p.getNormalisableRange();
    range = LinearRange::between (own.start, own.end);
    // Compares bit patterns, since == would take -0 for 0.
    const auto same = [] (float a, float b) { return juce::readUnaligned<std::uint32_t> (&a) == juce::readUnaligned<std::uint32_t> (&b); };
    for (const float proportion : { -0.5f, 0.0f, 0.1f, 0.25f, 1.0f / 3.0f, 0.5f, 0.8f, 0.99f, 1.0f, 1.5f })
    {
        // Proportions outside 0..1 exercise the clamps: on -50..0, -0.5 gives the value -75 and
        // 1.5 gives 25. A switch range drops out at 0.1, which its step snaps to 0 while the
        // inline snap keeps 0.1.
        const float value = own.start + (own.end - own.start) * proportion;
        if (! same (range.normalise (value), p.convertTo0to1 (value)) || ! same (range.denormalise (proportion), p.convertFrom0to1 (proportion))
            || ! same (range.snap (value), own.snapToLegalValue (value)))
            return;
    }
    // Set only after all points have matched, because a non-null pointer is what turns the inline
    // path on in the reader's methods.
    floatParameter = asFloat;
}

juce::NormalisableRange<float> makeSwitchRange()
{
    return { 0.0f, 1.0f, 1.0f, 1.0f };
}

void addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                        int index,
                        juce::NormalisableRange<float> range,
                        float defaultValue,
                        const juce::String& label)
{
    // Text that reads as no finite number ("nan", "inf") answers the parameter's own value, so
    // the value stays as it is; the parameter is known only once it exists.
    auto owner = std::make_shared<const juce::AudioParameterFloat*> (nullptr);
    // Captures the shared holder rather than the pointer inside it, so that copies of this
    // function also see the address stored after the parameter is built.
    const auto finiteTextToValue = [owner] (const juce::String& text) {
        const auto value = textToValue (text);
        return std::isfinite (value) || *owner == nullptr ? value : (*owner)->get();
    };

    auto parameter = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { getParameterId (index), 1 },
        getParameterName (index),
        std::move (range),
        defaultValue,
        juce::AudioParameterFloatAttributes()
            .withLabel (label)
            .withCategory (juce::AudioProcessorParameter::genericParameter)
            .withStringFromValueFunction (valueToText)
            .withValueFromStringFunction (finiteTextToValue));
    *owner = parameter.get();
    // Ownership moves to the layout but the object stays at its address, so the pointer in the
    // holder remains valid.
    layout.add (std::move (parameter));
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto index : hostOrder)
    {
        // Switches become float parameters too, held to 0 or 1 by their step.
        const auto& spec = parameterSpecs[(size_t) index];
        addFloatParameter (layout,
                           index,
                           spec.isSwitch ? makeSwitchRange() : makeLinearRange (spec.start, spec.end),
                           spec.defaultValue,
                           spec.label);
    }

    return layout;
}

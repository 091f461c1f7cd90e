#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The normalised values of one preset, one double per parameter in ParameterIndex order.
using PresetValues = juce::Array<juce::var>;

// The factory presets: constant tables built once at library load and shared read-only.
// The preset at position k of presetNames[i] owns presetValues[i][k].
class FactoryPresets
{
public:
    static constexpr int numCategories = 3;

    static const juce::StringArray categoryNames;
    static const std::array<juce::StringArray, numCategories> presetNames;
    static const std::array<juce::Array<PresetValues>, numCategories> presetValues;

    FactoryPresets() = delete;
};

#pragma once

#include <juce_graphics/juce_graphics.h>

// Colours of the preset bar, its lists and its refusal message, beside the shared look's.
namespace PresetBarColours
{
inline const juce::Colour listOutline { 0xFF6F7B80 };
inline const juce::Colour plateFill { 0xFF484E51 };
inline const juce::Colour selectedPlateFill { 0xFF6F7B80 };
inline const juce::Colour heldDownText { 0xFF162638 };
inline const juce::Colour hoverShade { 0x33000000 };
inline const juce::Colour messageText { 0xFF6F7B80 };
inline const juce::Colour messageButtonHeldDownText { 0xFF484E51 };
} // namespace PresetBarColours

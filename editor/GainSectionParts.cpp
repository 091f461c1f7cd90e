/*
 * Builds the knob, the indicator image and the switch that the gain sections put on their plates,
 * so that they share one set of proportions. The knob goes on using the image it is given, so a
 * caller decodes the image first, passes its raw pointer to the knob and holds on to both.
 */
#include "editor/GainSectionParts.h"

#include "look/LookResources.h"

#include "BinaryData.h"

std::unique_ptr<CaptionedScrollCnob> makeGainKnob (juce::Drawable* knobImage,
                                                   juce::RangedAudioParameter& parameter,
                                                   float rangeDegrees)
{
    // Normalised 0.5 is 0 dB on both gains.
    auto knob = std::make_unique<CaptionedScrollCnob> (knobImage, parameter, 0.5f, rangeDegrees);
    knob->setCaptionShown (false);
    knob->hideValueReadout();
    knob->showRangeLabels();
    knob->setBodyImage (LookResources::get().knob_base_png.get());

    auto& arc = knob->getValueArc();
    // Start and sweep leave 64 of the 360 degrees open.
    arc.setStartDegrees (217.0f);
    arc.setSweepDegrees (296.0f);
    arc.setRadiusFraction (0.498f);
    arc.setThicknessFraction (0.05f);

    knob->setArcYFactor (1.1f);
    knob->setImageWidthFactor (0.62f);
    knob->setImageYFactor (0.215f);
    return knob;
}

juce::Rectangle<int> getGainKnobBounds (float sectionWidth, float sectionHeight) noexcept
{
    // Both sides come from the width: a section of 100 by 85 gives { 0, -8, 100, 100 }, as the
    // cast cuts -8.5 toward zero.
    return { 0, (int) (-sectionHeight * 0.1f), (int) sectionWidth, (int) sectionWidth };
}

std::unique_ptr<juce::Drawable> makeGainKnobImage()
{
    return juce::Drawable::createFromImageData (BinaryData::knobs_top_png, (size_t) BinaryData::knobs_top_pngSize);
}

std::unique_ptr<VantrelSwapButton> makeGainSwitch (const juce::String& caption, juce::RangedAudioParameter& parameter)
{
    const auto& look = LookResources::get();
    auto button = std::make_unique<VantrelSwapButton> (caption, parameter);
    button->setRailImage (look.switch_rail_png.get());
    button->setHandleImage (look.switch_handle_png.get());
    return button;
}

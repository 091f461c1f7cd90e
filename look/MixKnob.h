#pragma once

#include "look/CaptionedScrollCnob.h"
#include "look/VantrelToggleButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The knob of "Mix" with a "BYPASS" toggle above it and a rounded frame around it. It shows
// no value readout. The toggle's lit state follows the Bypass parameter from wherever it
// changes; a click inverts the parameter's real value, without a change gesture.
class MixKnob final : public CaptionedScrollCnob
{
public:
    MixKnob (juce::Drawable* knobImage, juce::RangedAudioParameter& mixParameter, juce::RangedAudioParameter& bypass);
    ~MixKnob() override;

    [[nodiscard]] VantrelToggleButton& getBypassToggle() noexcept { return *bypassToggle; }

    // Where paint draws the body image: its vertical factor and horizontal share step at
    // widths of 94 and 152 pixels.
    [[nodiscard]] juce::Rectangle<float> getBodyImageArea() const noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    const juce::Colour frameColour { 0xFF40474F };
    std::unique_ptr<VantrelToggleButton> bypassToggle;
    juce::RangedAudioParameter& bypassParameter;
    std::unique_ptr<juce::ParameterAttachment> bypassAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixKnob)
};

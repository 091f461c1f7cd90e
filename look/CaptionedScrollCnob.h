#pragma once

#include "look/RoundedPathPaint.h"
#include "look/ScrollKnobComponent.h"
#include "look/VantrelClickableLabelComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One knob of the editor assembled from its pieces, all on one parameter: the rotary knob,
// the value arc behind it, the value readout below, the two range-end labels (hidden unless
// asked for), an optional body or base image, and the caption, which is the component's name.
// Subclasses replace the layout and the drawing. Message thread only.
class CaptionedScrollCnob : public juce::Component
{
public:
    // The knob image is rotated by this knob alone and must outlive it (null draws no indicator).
    CaptionedScrollCnob (juce::Drawable* knobImage,
                         juce::RangedAudioParameter& parameter,
                         float defaultNormalisedValue,
                         float rangeDegrees);
    ~CaptionedScrollCnob() override;

    void setValueSuffix (const juce::String& suffix);
    void setValuePrefix (const juce::String& prefix);
    void showRangeLabels();
    void setCaptionShown (bool shouldShowCaption) noexcept { captionShown = shouldShowCaption; }
    void hideValueReadout();
    void setArcColour (juce::Colour colour);

    // Set by the owner right after construction, before the first layout. Images are not owned.
    // The body image is drawn enlarged behind the knob, the base image at its own size; the
    // base image wins when both are set.
    void setBodyImage (const juce::Drawable* image) noexcept { bodyImage = image; }
    void setBaseImage (const juce::Drawable* image) noexcept { baseImage = image; }
    void setArcXFactor (float factor) noexcept { arcXFactor = factor; }
    void setArcYFactor (float factor) noexcept { arcYFactor = factor; }
    void setImageWidthFactor (float factor) noexcept { imageWidthFactor = factor; }
    void setImageYFactor (float factor) noexcept { imageYFactor = factor; }

    // The value arc's angles and fractions are set on it directly.
    [[nodiscard]] RoundedPathPaint& getValueArc() noexcept { return *valueArc; }
    [[nodiscard]] ScrollKnobComponent& getKnob() noexcept { return *knob; }
    [[nodiscard]] VantrelClickableLabelComponent& getValueReadout() noexcept { return *valueReadout; }
    [[nodiscard]] juce::Label& getRangeStartLabel() noexcept { return rangeStartLabel; }
    [[nodiscard]] juce::Label& getRangeEndLabel() noexcept { return rangeEndLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    const juce::Drawable* bodyImage = nullptr;
    juce::Label rangeStartLabel, rangeEndLabel;
    std::unique_ptr<ScrollKnobComponent> knob;
    std::unique_ptr<RoundedPathPaint> valueArc;
    bool captionShown = true;
    std::unique_ptr<VantrelClickableLabelComponent> valueReadout;
    const juce::Drawable* baseImage = nullptr;
    float arcXFactor = 1.0f;
    float arcYFactor = 1.0f;
    float imageWidthFactor = 0.5f; // of the width
    float imageYFactor = 0.3f;     // of the height

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CaptionedScrollCnob)
};

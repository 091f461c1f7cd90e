#pragma once

#include "look/HeldGesture.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The force bar: an upright bar that grows from its middle up or down with its
// parameter's value. A press sets the value at the pressed height, a drag follows the
// mouse inside a change gesture, a double-click sets the middle. Message thread only.
class VantrelSimpleHorizontalSlider final : public juce::Component
{
public:
    // onValueChange receives the new value in the parameter's own units on the press and
    // every drag step; onMouseUp receives 0 at the release. The parameter and the image
    // (null allowed) must outlive the bar.
    VantrelSimpleHorizontalSlider (juce::RangedAudioParameter* parameter,
                                   const juce::Colour& barColour,
                                   const juce::Drawable* image,
                                   std::function<void (float)> onValueChange,
                                   std::function<void (float)> onMouseUp);
    ~VantrelSimpleHorizontalSlider() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void setBarColour (juce::Colour colour) noexcept { barColour = colour; }
    [[nodiscard]] juce::Colour getBarColour() const noexcept { return barColour; }
    [[nodiscard]] float getDrawnValue() const noexcept { return value; }

private:
    void write (float normalised);

    std::function<void (float)> onValueChange;
    std::function<void (float)> onMouseUp;
    float value = 0.0f;
    float defaultValue = 0.5f;
    const juce::Drawable* image;
    juce::Colour barColour;
    juce::RangedAudioParameter* parameter;
    juce::ParameterAttachment attachment;
    HeldGesture press { attachment };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelSimpleHorizontalSlider)
};

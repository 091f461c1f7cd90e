#pragma once

#include "look/HeldGesture.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// A cap that the mouse moves up and down inside its parent; its place sets the parameter:
// 0 (normalised) with the cap at the top of its travel, 1 at the bottom. A drag is one
// change gesture; a double-click sets the parameter's default value. The parameter's own
// changes move the cap. Message thread only.
class SliderValueSetterComponent final : public juce::Component
{
public:
    // The parameter and the cap image (null allowed) must outlive the cap.
    SliderValueSetterComponent (juce::RangedAudioParameter* parameter, const juce::Drawable* capImage);
    ~SliderValueSetterComponent() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentSizeChanged() override;
    void parentHierarchyChanged() override;

    // Normalised value that the cap stands for.
    [[nodiscard]] float getValue() const noexcept { return value; }

    // Normalised value of a cap whose top edge lies at top in its parent.
    [[nodiscard]] float valueAt (int top) const noexcept;

private:
    [[nodiscard]] int travel() const noexcept;
    void placeCap();
    void write (float normalised);

    juce::RangedAudioParameter* parameter;
    const juce::Drawable* image;
    float value = 0.0f;
    float grabY = 0.0f; // where the press took hold of the cap, in its own coordinates
    juce::ParameterAttachment attachment;
    HeldGesture press { attachment };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderValueSetterComponent)
};

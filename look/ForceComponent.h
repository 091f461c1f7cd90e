#pragma once

#include "look/VantrelSimpleHorizontalSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class VantrelClickableLabelComponent;

// The force strip at the left edge of a knob with automatic mode: the caption "FORCE"
// written upward, the scale end / "0" / start, and the force bar. A click on a scale number
// jumps to it. The whole strip is disabled and dim while the knob's automatic mode is off.
// While the bar is held, the knob's readout shows the force. Message thread only.
class ForceComponent final : public juce::Component
{
public:
    // The parameters and the readout must outlive the strip.
    ForceComponent (juce::RangedAudioParameter* forceParameter,
                    const juce::Colour& colour,
                    juce::RangedAudioParameter* autoParameter,
                    VantrelClickableLabelComponent* valueReadout);
    ~ForceComponent() override;

    // Presses and releases on the scale numbers; a number jumps only when it had the press.
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] VantrelSimpleHorizontalSlider& getSlider() noexcept { return *slider; }
    [[nodiscard]] juce::Label& getCaption() noexcept { return caption; }
    [[nodiscard]] juce::Label& getZeroLabel() noexcept { return zeroLabel; }
    [[nodiscard]] juce::Label& getEndLabel() noexcept { return endLabel; }
    [[nodiscard]] juce::Label& getStartLabel() noexcept { return startLabel; }

    static constexpr juce::uint32 dimColourArgb = 0xFF5A5E60;

private:
    void scaleChanged (float force);
    void autoModeChanged (float value);
    void setupScaleLabel (juce::Label& label, const juce::String& text);

    juce::Colour colour;
    juce::Label caption;
    juce::Label zeroLabel;
    juce::Label endLabel;
    juce::Label startLabel;
    juce::NormalisableRange<float> forceRange;
    juce::RangedAudioParameter* forceParameter;
    std::unique_ptr<juce::ParameterAttachment> scaleAttachment;
    std::unique_ptr<juce::ParameterAttachment> autoAttachment;
    std::optional<bool> shownAutoMode;
    float captionFontScale = 0.8f;
    std::unique_ptr<VantrelSimpleHorizontalSlider> slider;
    juce::Colour dimColour { dimColourArgb };
    VantrelClickableLabelComponent* valueReadout;
    const juce::Component* pressedComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForceComponent)
};

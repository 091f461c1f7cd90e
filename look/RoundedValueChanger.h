#pragma once

#include "look/HeldGesture.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One triangular drag handle of an automatic range: 100 px of vertical movement sweep its
// 0..1 parameter, inside a change gesture. Its owner places it and sets its angle and
// colours; message thread only.
class RoundedValueChanger final : public juce::Component
{
public:
    // onValueChange receives the value in whole percent on the press and every drag step;
    // onMouseUp receives 0 at the release. The parameter must outlive the handle.
    RoundedValueChanger (juce::RangedAudioParameter* parameter,
                         std::function<void (float)> onValueChange,
                         std::function<void (float)> onMouseUp);
    ~RoundedValueChanger() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Turns the drawing to where the normalised value v sits: -20 degrees at 0, the whole
    // angle range further at 1.
    void setAngleForValue (float v) noexcept;
    [[nodiscard]] float getAngle() const noexcept { return angle; }

    void setRotationOffset (float radians) noexcept { rotationOffset = radians; }
    [[nodiscard]] float getRotationOffset() const noexcept { return rotationOffset; }

    void setFillColour (juce::Colour colour) noexcept { fillColour = colour; }
    void setOutlineColour (juce::Colour colour) noexcept { outlineColour = colour; }
    void setDisabledColour (juce::Colour colour) noexcept { disabledColour = colour; }
    [[nodiscard]] juce::Colour getFillColour() const noexcept { return fillColour; }

    static constexpr float angleRange = 4.9829149f; // 285.5 degrees

private:
    juce::Colour fillColour, outlineColour, disabledColour;
    std::function<void (float)> onValueChange;
    std::function<void (float)> onMouseUp;
    float lastScreenY = 0.0f;
    float angle = 0.0f;
    float rotationOffset = 0.0f;
    juce::RangedAudioParameter* parameter;
    juce::ParameterAttachment attachment;
    HeldGesture press { attachment };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedValueChanger)
};

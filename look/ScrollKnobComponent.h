#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

// The turning part of a knob: one image rotated about its centre in proportion to the
// parameter's normalised value (value 0 turned counter-clockwise by half the range, 0.5
// upright). A vertical drag turns it, inside a change gesture; a double click sets the
// knob's own default. The knob ignores the mouse while it is not accessible (its automatic
// mode is on), and ignores parameter changes while a drag is in progress. Message thread only.
class ScrollKnobComponent final : public juce::Component
{
public:
    // The rotation is stored on the image as its component transform, so the image must be
    // this knob's alone and outlive it. A null image draws nothing.
    ScrollKnobComponent (juce::Drawable* image,
                         juce::RangedAudioParameter& parameterToControl,
                         float defaultNormalisedValue,
                         float rangeDegrees);

    // Ends a gesture still open, so that a host never sees one begun and not ended.
    ~ScrollKnobComponent() override;

    // Shows the new image already turned to the current value.
    void setKnobImage (juce::Drawable* image);

    // Turns by delta radians (clamped to the range) and writes the value, also when unchanged.
    void rotateBy (float deltaRadians);

    void updateRotation();

    [[nodiscard]] float getAngle() const noexcept { return angle; }
    [[nodiscard]] float getRangeRadians() const noexcept { return rangeRadians; }
    [[nodiscard]] bool isBeingDragged() const noexcept { return isDragging; }

    // Radians per pixel.
    static constexpr float leftButtonSensitivity = 0.0325f;
    static constexpr float rightButtonSensitivity = 0.00025f;
    static constexpr float initialSensitivity = 0.0625f;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    [[nodiscard]] bool isActive() const noexcept { return isAccessible(); }
    void writeAngle();
    void parameterChanged();

    juce::Drawable* knobImage;
    juce::RangedAudioParameter& parameter;
    juce::ParameterAttachment attachment;
    float defaultValue;
    float rangeRadians;
    float zeroAngle;
    float angle = 0.0f;
    float sensitivity = initialSensitivity;
    float lastMouseY = 0.0f;
    bool isDragging = false;
    // What the last repaint asked for.
    float shownRotation = std::numeric_limits<float>::quiet_NaN();
    const juce::Drawable* shownImage = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollKnobComponent)
};

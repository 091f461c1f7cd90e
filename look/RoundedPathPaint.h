#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The coloured band around a knob: a ring segment that starts at a fixed angle and grows
// clockwise with the parameter's normalised value, with rounded ends, in a vertical
// two-colour gradient. The backward form grows from the start angle counter-clockwise and
// shrinks as the value rises (the threshold knob). Angles are radians clockwise from
// 12 o'clock. Message thread only; none of the setters repaints.
class RoundedPathPaint : public juce::Component
{
public:
    // A value arc on the parameter; it repaints whenever the parameter changes.
    explicit RoundedPathPaint (juce::RangedAudioParameter& parameterToShow);

    // An arc without a parameter draws nothing: the base of arcs that paint themselves.
    RoundedPathPaint();

    ~RoundedPathPaint() override;

    void setArcColour (juce::Colour colour);
    void setStartDegrees (float degrees);
    void setSweepDegrees (float degrees) noexcept { sweepDegrees = degrees; }
    void setRadiusFraction (float fraction) noexcept { radiusFraction = fraction; }
    void setThicknessFraction (float fraction) noexcept { thicknessFraction = fraction; }
    void setFillFromEnd (bool shouldFillFromEnd) noexcept { fillFromEnd = shouldFillFromEnd; }

    [[nodiscard]] juce::Colour getArcColour() const noexcept { return arcColour; }
    [[nodiscard]] juce::Colour getArcBrightColour() const noexcept { return arcBrightColour; }
    [[nodiscard]] float getStartDegrees() const noexcept { return startDegrees; }
    [[nodiscard]] float getSweepDegrees() const noexcept { return sweepDegrees; }
    [[nodiscard]] float getRadiusFraction() const noexcept { return radiusFraction; }
    [[nodiscard]] float getThicknessFraction() const noexcept { return thicknessFraction; }
    [[nodiscard]] bool isFilledFromEnd() const noexcept { return fillFromEnd; }

    void paint (juce::Graphics& g) override;
    void resized() override {}

protected:
    // Bright above the centre and for 12.5 px below it, blending to arcColour over the next 75.
    [[nodiscard]] juce::ColourGradient makeArcGradient() const;

    // Scratch paths p0 to p4, cleared (storage kept) and rebuilt at every paint.
    std::array<juce::Path, 5> workPaths;
    float sweepOffset = 0.0f; // radians taken off the sweep; 0 for every value arc
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    float startRadians;
    juce::Colour arcBrightColour;
    juce::Colour arcColour;

private:
    float radiusFraction = 0.465f;    // outer radius, of the height
    float thicknessFraction = 0.03f;  // of the height
    float sweepDegrees = 285.5f;      // covered at value 1
    float startDegrees = 224.5f; // startRadians in degrees
    bool fillFromEnd = false;
    float shownValue = 0.0f; // the value arc's parameter value when it last asked for a repaint

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedPathPaint)
};

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// The body of a two-position switch, bound to one switch parameter: a click toggles it, a
// horizontal drag of 5 px or more sets it on (right) or off (left). Writes open no change
// gesture. The handle follows the parameter, whoever changes it. A release whose press the
// body never had (the press began on a window closed meanwhile) does nothing.
class SwapClickComponent final : public juce::Component
{
public:
    explicit SwapClickComponent (juce::RangedAudioParameter& switchParameter);
    ~SwapClickComponent() override = default;

    // Not owned; either may be null.
    void setRailImage (const juce::Drawable* image);
    void setHandleImage (const juce::Drawable* image);

    // The drawn position of the handle.
    [[nodiscard]] bool isSwitchedOn() const noexcept { return isOn; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    // The drag that sets the switch, in pixels.
    static constexpr int switchDistance = 5;

private:
    void write (float value);

    juce::RangedAudioParameter& parameter;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    bool isOn;
    bool pressed = false; // a release counts only after a press on the body
    bool switchedByDrag = false;
    int lastDragX = 0;
    int dragDistance = 0;
    const juce::Drawable* railImage = nullptr;
    const juce::Drawable* handleImage = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwapClickComponent)
};

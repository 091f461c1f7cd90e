#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The fader's body over the level meter: transparent and inert. It takes the presses over
// its area and does nothing with them, so the meter's bars show through it untouched.
class VantrelSlider final : public juce::Component
{
public:
    VantrelSlider();
    ~VantrelSlider() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelSlider)
};

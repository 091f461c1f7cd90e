#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The settings of one parameter line in the level history: colour, the values that map
// onto the bottom and top edges, and whether it shows (the component's visible flag).
// Never added to a parent; the display reads it while painting.
class ParameterDrawer final : public juce::Component
{
public:
    // Never on screen, so it takes no mouse; that also keeps a change of its visible flag from
    // waking the desktop, which asks the system for its theme (a child process) when it starts.
    ParameterDrawer() { setInterceptsMouseClicks (false, false); }

    void setMinimum (float newMinimum) noexcept { minimum = newMinimum; }
    void setMaximum (float newMaximum) noexcept { maximum = newMaximum; }
    void setLineColour (juce::Colour newColour) noexcept { colour = newColour; }

    [[nodiscard]] float getMinimum() const noexcept { return minimum; }
    [[nodiscard]] float getMaximum() const noexcept { return maximum; }
    [[nodiscard]] juce::Colour getLineColour() const noexcept { return colour; }

private:
    float minimum = 0.0f;
    float maximum = 1.0f;
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterDrawer)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A caption that draws its text centred in its whole area, in the font and text colour its
// owner sets; no background, no border.
class ResponsiveFontLabel final : public juce::Label
{
public:
    ResponsiveFontLabel();
    ~ResponsiveFontLabel() override = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResponsiveFontLabel)
};

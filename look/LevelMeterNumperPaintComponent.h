#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The scale beside a level meter's bars: seven marks, 0 to -36 dB in steps of 6, either
// as numbers or as ticks, spread over the scale's height with half a font height at
// each end.
class LevelMeterNumperPaintComponent final : public juce::Component
{
public:
    static constexpr int steps = 6;
    static constexpr int numMarks = steps + 1;

    LevelMeterNumperPaintComponent();
    ~LevelMeterNumperPaintComponent() override;

    void setShowNumbers (bool shouldShowNumbers) noexcept { showNumbers = shouldShowNumbers; }

    // The numbers' font height for the current size, fitted so that the widest text (the
    // range's start) fits the width.
    [[nodiscard]] float getFontHeight() const noexcept;

    // Mark i (0 at the top): the rectangle its number is drawn in, or the tick it fills.
    [[nodiscard]] juce::Rectangle<float> getMarkArea (int index) const noexcept;
    [[nodiscard]] static juce::String getMarkText (int index);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    const bool tickAtLeft = true;
    bool showNumbers = true;
    const float fontScale = 0.55f;
    const juce::NormalisableRange<float> range { -36.0f, 0.0f, 1.0f };
    const juce::Colour markColour;
    // Characters of the range's start written as a number.
    const int widestTextLength;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeterNumperPaintComponent)
};

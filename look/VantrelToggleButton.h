#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
class RangedAudioParameter;
}

// An image toggle with a centred text. It knows no parameter: a press flips its lit state at
// once, and the release calls the owner's click action. An owner that stands for a parameter
// sets the lit state from it (setToggleState) whenever the parameter changes.
class VantrelToggleButton : public juce::Component
{
public:
    // An empty action is allowed and does nothing.
    VantrelToggleButton (const juce::String& text, std::function<void()> clickAction);
    ~VantrelToggleButton() override;

    // Not owned; null draws only the text.
    void setOffImage (const juce::Drawable* image) noexcept { offImage = image; }
    void setOnImage (const juce::Drawable* image) noexcept { onImage = image; }

    // Sets the lit state without repainting.
    void setToggleState (bool shouldBeOn) noexcept
    {
        isOn = shouldBeOn;
        stateSetSincePress = true;
    }
    [[nodiscard]] bool getToggleState() const noexcept { return isOn; }

    // For an owner that stands for a switch parameter, from its attachment's callback: shows
    // the value, also an unchanged one (a press still held must learn that the parameter
    // spoke), and repaints only when the lit state changes.
    void showParameterValue (float value);

    // Such an owner's click action: inverts the parameter's real value, without a gesture.
    static void invert (juce::RangedAudioParameter& parameter);

    [[nodiscard]] bool isMouseDown() const noexcept { return mouseIsDown; }

    // Label font height as a fraction of the toggle's height, used at the next layout.
    void setFontHeightFactor (float factor) noexcept { fontHeightFactor = factor; }

    void setText (const juce::String& text);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    [[nodiscard]] const juce::Drawable* getOffImage() const noexcept { return offImage; }
    [[nodiscard]] const juce::Drawable* getOnImage() const noexcept { return onImage; }
    [[nodiscard]] juce::Colour getOnTextColour() const noexcept { return onTextColour; }
    [[nodiscard]] juce::Colour getOffTextColour() const noexcept { return offTextColour; }
    [[nodiscard]] float getFontHeightFactor() const noexcept { return fontHeightFactor; }
    [[nodiscard]] juce::Label& getLabel() noexcept { return label; }

private:
    std::function<void()> onClick;
    bool isOn = false;
    bool mouseIsDown = false;
    bool stateSetSincePress = false; // the owner showed its parameter while the button was held
    const juce::Drawable* offImage = nullptr;
    const juce::Drawable* onImage = nullptr;
    const juce::Colour onTextColour;
    const juce::Colour offTextColour;
    juce::Label label;
    float fontHeightFactor = 0.5f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelToggleButton)
};

#pragma once

#include "look/VantrelNameButon.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The one message the product shows: a panel over its parent with a warning sign, a message
// and one button. Not modal. From showIn on the panel owns itself: its button calls the
// on-close callback, then takes the panel off its parent and deletes it. Its creator keeps at
// most a non-owning pointer and may delete the panel itself instead. Message thread only.
class VantrelPopupWindow final : public juce::Component
{
public:
    VantrelPopupWindow (const juce::String& buttonText, juce::String message, std::function<void()> onClose);
    ~VantrelPopupWindow() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    // A new window size re-places the panel as every other child is.
    void parentSizeChanged() override;

    // Adds the panel to the parent, centred at a fraction of the parent's size.
    void showIn (juce::Component& parent);

    void setFont (const juce::Font& newFont);
    void setBackground (const juce::Drawable* image) noexcept;
    void setButtonImages (const juce::Drawable* heldDown, const juce::Drawable* normal) noexcept;
    void setTextColour (juce::Colour colour) noexcept;
    void setButtonPressedTextColour (juce::Colour colour) noexcept;
    void setButtonTextArea (float widthFraction, float heightFraction) noexcept;
    void setMessageHeight (float fraction) noexcept;
    void setMessageTop (float fraction) noexcept;
    void setIconTop (float fraction) noexcept;

    [[nodiscard]] VantrelNameButon& getButton() noexcept { return button; }
    [[nodiscard]] const juce::String& getMessage() const noexcept { return message; }

private:
    void close();
    void placeInParent();
    void paintWarningSign (juce::Graphics& g) const;

    float widthFraction = 0.35f, heightFraction = 0.35f;
    float buttonWidthFraction = 0.25f, buttonHeightFraction = 0.13f;
    float buttonTop = 0.73f;
    float messageHeight = 0.07f;
    float messageTop = 0.22f;
    float iconTop = 0.21f;
    float iconSize = 0.17f;
    const juce::Drawable* background = nullptr;
    juce::Font font;
    juce::String message;
    juce::Colour textColour { 0xFFFFFFFF };
    std::function<void()> onClose;
    VantrelNameButon button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelPopupWindow)
};

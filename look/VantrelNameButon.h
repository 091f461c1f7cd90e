#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A text button on two image plates (normal, held down). The text shrinks to fit its area.
// Inactive (itself or an ancestor made inaccessible) it ignores the mouse and draws its
// held-down plate and colour. Message thread only.
class VantrelNameButon final : public juce::Component
{
public:
    VantrelNameButon (juce::String text, std::function<void()> onClick);
    ~VantrelNameButon() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Non-owning; either may be null.
    void setImages (const juce::Drawable* heldDown, const juce::Drawable* normal) noexcept;
    void setFont (const juce::Font& newFont);
    void setTextColour (juce::Colour colour) noexcept;
    // Left unset (fully transparent), a held-down active button keeps its text colour.
    void setPressedTextColour (juce::Colour colour) noexcept;
    void setTextArea (float widthFraction, float heightFraction) noexcept;
    void setCharacterWidth (float fractionOfFontHeight) noexcept;
    // Reports the click at the press instead of the release.
    void setClickOnPress() noexcept;

    [[nodiscard]] bool isActive() const { return isAccessible(); }
    [[nodiscard]] bool isHeldDown() const noexcept { return heldDown; }
    [[nodiscard]] const juce::String& getText() const noexcept { return text; }

    // The font height the text is drawn at, for a button of the current size.
    [[nodiscard]] float getTextHeight() const noexcept;
    [[nodiscard]] juce::Colour getCurrentTextColour() const;

private:
    void reportClick();

    bool heldDown = false;
    float characterWidth = 0.55f;
    float textAreaWidth = 0.9f, textAreaHeight = 0.9f;
    juce::String text;
    const juce::Drawable* heldDownImage = nullptr;
    const juce::Drawable* normalImage = nullptr;
    juce::Font font;
    juce::Colour textColour { 0xFFFFFFFF };
    juce::Colour heldDownTextColour { 0x00000000 };
    std::function<void()> onClick;
    bool clickOnPress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelNameButon)
};

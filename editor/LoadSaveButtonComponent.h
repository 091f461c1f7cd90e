#pragma once

#include "look/PresetBarColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A button with a centred text label, drawn from two images (normal, held down) or, without
// images, as a filled plate with an outline. Its click is reported at every release that
// follows a press on it, wherever the mouse is released. Message thread only.
class LoadSaveButtonComponent final : public juce::Component
{
public:
    LoadSaveButtonComponent (const juce::String& text, std::function<void()> onClick);
    ~LoadSaveButtonComponent() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Non-owning; both may be the same drawable.
    void setNormalImage (const juce::Drawable* image) noexcept;
    void setPressedImage (const juce::Drawable* image) noexcept;
    void setFontHeightFraction (float fraction);
    void setHoverHighlight() noexcept;
    void setSelected (bool shouldBeSelected);
    void setButtonText (const juce::String& text);
    void setTextJustification (juce::Justification justification);

    [[nodiscard]] juce::String getButtonText() const { return label.getText(); }
    [[nodiscard]] bool isSelected() const noexcept { return selected; }
    [[nodiscard]] bool isHovered() const noexcept { return hovered; }
    [[nodiscard]] bool isHeldDown() const noexcept { return heldDown; }
    [[nodiscard]] juce::Label& getLabel() noexcept { return label; }
    [[nodiscard]] const juce::Label& getLabel() const noexcept { return label; }

private:
    [[nodiscard]] bool hasTwoImages() const noexcept { return normalImage != heldDownImage; }

    juce::Colour textColour;
    juce::Colour heldDownTextColour { PresetBarColours::heldDownText };
    float fontHeightFraction = 0.5f;
    juce::Label label;
    bool hoverHighlight = false;
    bool hovered = false;
    bool selected = false;
    juce::Colour selectedFillColour { PresetBarColours::selectedPlateFill };
    juce::Colour fillColour { PresetBarColours::plateFill };
    std::function<void()> onClick;
    bool heldDown = false;
    const juce::Drawable* normalImage = nullptr;
    const juce::Drawable* heldDownImage = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadSaveButtonComponent)
};

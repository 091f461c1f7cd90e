#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// The image button that switches the editor between its base size and 1.3 times it. The
// choice lives in the processor's Size_State (0 base, any other value enlarged), so it
// outlives the window. Message thread only.
class VantrelSizeChanger final : public juce::Component
{
public:
    // sizeState: the processor's Size_State; editor: the component it resizes. Both outlive
    // the toggle.
    VantrelSizeChanger (std::atomic<int>* sizeState, juce::Component& editor, int baseWidth, int baseHeight);
    ~VantrelSizeChanger() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] bool isHeldDown() const noexcept { return heldDown; }

    // The editor size for a Size_State: the base size for 0, else each side times 1.3,
    // truncated.
    [[nodiscard]] static juce::Point<int> sizeFor (int sizeState, int baseWidth, int baseHeight) noexcept;

    [[nodiscard]] int getBaseWidth() const noexcept { return baseWidth; }
    [[nodiscard]] int getBaseHeight() const noexcept { return baseHeight; }

private:
    static constexpr float enlargedScale = 1.3f;

    bool heldDown = false;
    const juce::Drawable* heldDownImage;
    const juce::Drawable* normalImage;
    std::atomic<int>* sizeState;
    int baseWidth, baseHeight;
    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelSizeChanger)
};

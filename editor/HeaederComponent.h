#pragma once

#include "editor/UserPresetPanelComponent.h"
#include "look/VantrelSizeChanger.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VantrelCompressorAudioProcessor;

// The bar across the top of the main panel: logo and lettering, the preset bar in the
// middle and the size toggle at the right end.
class HeaederComponent final : public juce::Component
{
public:
    // editor: the window that the size toggle resizes.
    HeaederComponent (VantrelCompressorAudioProcessor& processor, juce::Component& editor);
    ~HeaederComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The window size that Size_State gives.
    [[nodiscard]] int getCurrentWidth() const;
    [[nodiscard]] int getCurrentHeight() const;

    // Hands the preset bar's lists to the main panel; called once, right after construction.
    void addPresetListsTo (juce::Component& parent);

    [[nodiscard]] VantrelSizeChanger& getSizeToggle() const noexcept { return *sizeToggle; }
    [[nodiscard]] UserPresetPanelComponent& getPresetBar() const noexcept { return *presetBar; }

    // Where the three images go in a header of that size (not rounded).
    struct ImageAreas
    {
        juce::Rectangle<float> logoMark, productLettering, makerLettering;
    };
    [[nodiscard]] ImageAreas getImageAreas() const;

private:
    VantrelCompressorAudioProcessor& processor;
    std::unique_ptr<VantrelSizeChanger> sizeToggle;
    std::unique_ptr<UserPresetPanelComponent> presetBar;
    const juce::Drawable* productLettering;
    const juce::Drawable* makerLettering;
    const juce::Drawable* logoMark;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaederComponent)
};

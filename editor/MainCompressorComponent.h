#pragma once

#include "look/ScaledDrawableCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class HeaederComponent;
class InGainComponent;
class MainVantrelSlider;
class MixingComponent;
class OutGainComponent;
class VantrelCompressorAudioProcessor;
class VantrelDbViewerComponent;

// The window's one panel: background, the level-history display that the processor
// owns, and the sections around it, laid out at fixed fractions of its size.
class MainCompressorComponent final : public juce::Component
{
public:
    // Rectangles of every section for a panel of the given size.
    struct Layout
    {
        juce::Rectangle<int> header, display, mixing, inputFader, outputFader, inputGain, outputGain;
    };

    [[nodiscard]] static Layout computeLayout (int width, int height) noexcept;

    // editor: the window itself, which the size toggle resizes.
    MainCompressorComponent (VantrelCompressorAudioProcessor& processor, juce::Component& editor);
    ~MainCompressorComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The window size that Size_State gives: the base size, or 1.3 times it, truncated.
    [[nodiscard]] int getCurrentWidth() const;
    [[nodiscard]] int getCurrentHeight() const;

    [[nodiscard]] HeaederComponent* getHeader() const noexcept { return header.get(); }

private:
    static constexpr float headerHeightFraction = 0.1616f;
    static constexpr float displayWidthFraction = 0.6829f;
    static constexpr double displayHeightFraction = 0.5425;
    static constexpr float rowScale = 0.9693f;
    static constexpr float mixingHeightFraction = 0.266f;
    static constexpr float sideColumnWidthFraction = 0.104f;

    VantrelCompressorAudioProcessor& processor;
    VantrelDbViewerComponent* display;
    // Owned sections follow here in this order: mixing row, header, input fader, output
    // fader, input gain, output gain; they are deleted in reverse order.
    std::unique_ptr<MixingComponent> mixing;
    std::unique_ptr<HeaederComponent> header;
    std::unique_ptr<MainVantrelSlider> inputFader;
    std::unique_ptr<MainVantrelSlider> outputFader;
    std::unique_ptr<InGainComponent> inputGain;
    std::unique_ptr<OutGainComponent> outputGain;
    const juce::Drawable* background;
    // Drawn again under every control that repaints.
    ScaledDrawableCache scaledBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainCompressorComponent)
};

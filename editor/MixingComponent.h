#pragma once

#include "look/ScaledDrawableCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MixKnob;
class ScrollKnobWithAutoComponent;
class VantrelCompressorAudioProcessor;

// The row under the level-history display: the four knobs with automatic mode ("Treshold",
// "Ratio", "Attack", "Release") and the "Mix" knob with its "BYPASS" toggle, on the mixing
// frame. Every knob gets its own decoded images. Message thread only.
class MixingComponent final : public juce::Component
{
public:
    // The processor must outlive the section.
    explicit MixingComponent (VantrelCompressorAudioProcessor& processor);
    ~MixingComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int numAutoKnobs = 4;
    [[nodiscard]] ScrollKnobWithAutoComponent& getAutoKnob (int index) const noexcept { return *autoKnobs[(size_t) index].knob; }
    [[nodiscard]] MixKnob& getMixKnob() const noexcept { return *mixKnob; }

private:
    struct AutoKnob
    {
        std::unique_ptr<juce::Drawable> knobImage;
        std::unique_ptr<juce::Drawable> dimmedKnobImage;
        std::unique_ptr<ScrollKnobWithAutoComponent> knob;
    };

    void buildAutoKnob (int index);
    void buildMixKnob();

    VantrelCompressorAudioProcessor& processor;
    // Each knob is declared after the images it uses, so it goes first.
    std::array<AutoKnob, numAutoKnobs> autoKnobs;
    std::unique_ptr<juce::Drawable> mixKnobImage;
    std::unique_ptr<MixKnob> mixKnob;
    ScaledDrawableCache scaledFrame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixingComponent)
};

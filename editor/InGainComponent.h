#pragma once

#include "look/CaptionedScrollCnob.h"
#include "look/VantrelSwapButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VantrelCompressorAudioProcessor;

// The lower left corner: the input gain knob and the "Preamp" switch on a plate.
// Message thread only.
class InGainComponent final : public juce::Component
{
public:
    explicit InGainComponent (VantrelCompressorAudioProcessor& processor);
    // The knob goes before the image it turns.
    ~InGainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] CaptionedScrollCnob& getKnob() noexcept { return *knob; }
    [[nodiscard]] VantrelSwapButton& getPreampSwitch() noexcept { return *preampSwitch; }

private:
    std::unique_ptr<juce::Drawable> knobImage;
    std::unique_ptr<CaptionedScrollCnob> knob;
    std::unique_ptr<VantrelSwapButton> preampSwitch;
    const juce::Drawable* plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InGainComponent)
};

#pragma once

#include "look/CaptionedScrollCnob.h"
#include "look/VantrelSwapButton.h"
#include "look/VantrelToggleButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VantrelCompressorAudioProcessor;

// The lower right corner: the output gain knob, the "Auto Makeup" toggle and the "Limiter"
// switch on a plate. Message thread only.
class OutGainComponent final : public juce::Component
{
public:
    explicit OutGainComponent (VantrelCompressorAudioProcessor& processor);
    // The toggle and its attachment go first, the knob before the image it turns.
    ~OutGainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] CaptionedScrollCnob& getKnob() noexcept { return *knob; }
    [[nodiscard]] VantrelSwapButton& getLimiterSwitch() noexcept { return *limiterSwitch; }
    [[nodiscard]] VantrelToggleButton& getMakeupToggle() noexcept { return *makeupToggle; }

private:
    std::unique_ptr<juce::Drawable> knobImage;
    std::unique_ptr<CaptionedScrollCnob> knob;
    std::unique_ptr<VantrelSwapButton> limiterSwitch;
    juce::RangedAudioParameter& makeupParameter;
    std::unique_ptr<juce::ParameterAttachment> makeupAttachment;
    std::unique_ptr<VantrelToggleButton> makeupToggle;
    const juce::Drawable* plate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutGainComponent)
};

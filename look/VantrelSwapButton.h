/*
 * Groups a switch body with its labels and leaves the switching to the body, handing images
 * straight to it.
 */
#pragma once

#include "look/SwapClickComponent.h"

// A two-position switch with its caption above and "Off" and "On" under its two ends.
class VantrelSwapButton final : public juce::Component
{
public:
    VantrelSwapButton (const juce::String& caption, juce::RangedAudioParameter& switchParameter);
    ~VantrelSwapButton() override = default;

    // The constructor creates the body, so these calls need no null check.
    void setRailImage (const juce::Drawable* image) { switchBody->setRailImage (image); }
    void setHandleImage (const juce::Drawable* image) { switchBody->setHandleImage (image); }

    // The reference is valid only as long as this component lives.
    [[nodiscard]] SwapClickComponent& getSwitchBody() noexcept { return *switchBody; }

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    std::unique_ptr<SwapClickComponent> switchBody;
    juce::Label captionLabel, offLabel, onLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelSwapButton)
};

#pragma once

#include "look/VantrelToggleButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The "SC" toggle of a knob with automatic mode: a small plate that switches the knob's
// side-chain parameter and shows its state. Message thread only.
class SideChainComponent final : public VantrelToggleButton
{
public:
    // The parameter must outlive the toggle.
    explicit SideChainComponent (juce::RangedAudioParameter* sideChainParameter);
    ~SideChainComponent() override;

    // The plate, then the letters "SC" drawn over it (the toggle's own label stays empty).
    void paint (juce::Graphics& g) override;

private:
    juce::RangedAudioParameter* sideChainParameter;
    std::unique_ptr<juce::ParameterAttachment> sideChainAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideChainComponent)
};

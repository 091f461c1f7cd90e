#pragma once

#include "look/CaptionedScrollCnob.h"
#include "look/ScaledDrawableCache.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class ForceComponent;
class RoundedPathValueSetter;
class SideChainComponent;
class VantrelToggleButton;

// A compressor knob with automatic mode ("Treshold", "Ratio", "Attack", "Release"): the
// captioned knob plus the "MOVE" toggle, the automatic-range arc and handles, the force
// strip, the side-chain toggle and the eye toggle for the setting's line in the history.
// While the mode is on the engine moves the main parameter: the knob follows it but ignores
// the mouse, shows the dimmed image and hides its value arc. Message thread only.
class ScrollKnobWithAutoComponent final : public CaptionedScrollCnob
{
public:
    // The images, the parameters and the stored value (the processor's, normalised) must
    // outlive the knob; each image is this knob's alone.
    ScrollKnobWithAutoComponent (const juce::String& name,
                                 juce::Drawable* manualKnobImage,
                                 juce::Drawable* autoKnobImage,
                                 juce::RangedAudioParameter* mainParameter,
                                 juce::Colour colour,
                                 juce::RangedAudioParameter* forceParameter,
                                 juce::RangedAudioParameter* visibilityParameter,
                                 juce::RangedAudioParameter* autoParameter,
                                 juce::RangedAudioParameter* minParameter,
                                 juce::RangedAudioParameter* maxParameter,
                                 juce::RangedAudioParameter* sideChainParameter,
                                 float* storedValue);
    ~ScrollKnobWithAutoComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Horizontal shift of the base image, as a fraction of the width.
    void setBaseImageX (float fraction) noexcept { baseImageX = fraction; }

    // The click action of "MOVE": the stored value takes the manual value when the mode goes
    // on; the mode parameter flips without a gesture.
    void toggleAutoMode();

    [[nodiscard]] RoundedPathValueSetter* getAutoRange() const noexcept { return autoRange.get(); }
    [[nodiscard]] ForceComponent& getForceControl() const noexcept { return *forceControl; }
    [[nodiscard]] VantrelToggleButton& getVisibilityToggle() const noexcept { return *visibilityToggle; }
    [[nodiscard]] VantrelToggleButton& getMoveToggle() const noexcept { return *moveToggle; }
    [[nodiscard]] SideChainComponent& getSideChainToggle() const noexcept { return *sideChainToggle; }

    static constexpr float middleBandLowest = 94.0f; // heights strictly between these two
    static constexpr float middleBandHighest = 151.0f;

private:
    void applyAutoState (float value);
    void makeSideChainToggle (juce::RangedAudioParameter* sideChainParameter);
    void makeMoveToggle (juce::RangedAudioParameter* autoParameter);
    void makeVisibilityToggle (juce::RangedAudioParameter* visibilityParameter);
    [[nodiscard]] bool isTreshold() const;
    [[nodiscard]] bool isInMiddleBand() const noexcept;

    float* storedValue;
    juce::RangedAudioParameter* mainParameter;
    bool hasAutoRange = false;
    std::unique_ptr<RoundedPathValueSetter> autoRange;
    std::unique_ptr<ForceComponent> forceControl;
    std::unique_ptr<VantrelToggleButton> visibilityToggle;
    juce::RangedAudioParameter* visibilityParameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> visibilityAttachment;
    std::unique_ptr<VantrelToggleButton> moveToggle;
    juce::RangedAudioParameter* autoParameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> autoAttachment;
    std::optional<bool> shownAutoState;
    std::unique_ptr<SideChainComponent> sideChainToggle;
    float baseImageX = 0.0f;
    juce::Colour knobColour;
    juce::Colour autoArcColour;
    juce::Colour linkColourOn { 0xFF6F7B80 };
    juce::Colour linkColourOff { 0x80484E51 };
    juce::Drawable* manualKnobImage;
    juce::Drawable* autoKnobImage;
    ScaledDrawableCache scaledBase;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollKnobWithAutoComponent)
};

#pragma once

#include "look/RoundedPathPaint.h"
#include "look/RoundedValueChanger.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <utility>

class VantrelClickableLabelComponent;

// The automatic range of a knob: an arc from the lower to the higher of its MIN and MAX
// values, with a drag handle for each. Both ends are independent 0..1 parameters; when MIN
// passes MAX both handles turn white. Grey, with handles that ignore the mouse, while the
// knob's automatic mode is off. Message thread only.
class RoundedPathValueSetter final : public RoundedPathPaint
{
public:
    // The parameters and the readout (null allowed) must outlive the setter.
    RoundedPathValueSetter (juce::RangedAudioParameter* minParameter,
                            juce::RangedAudioParameter* maxParameter,
                            const juce::Colour& colour,
                            juce::RangedAudioParameter* autoParameter,
                            VantrelClickableLabelComponent* valueReadout);
    ~RoundedPathValueSetter() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] RoundedValueChanger* getMinHandle() const noexcept { return minHandle.get(); }
    [[nodiscard]] RoundedValueChanger* getMaxHandle() const noexcept { return maxHandle.get(); }
    [[nodiscard]] float getLowerValue() const noexcept;
    [[nodiscard]] float getUpperValue() const noexcept { return upperValue; }

    static constexpr juce::uint32 inactiveColourArgb = 0x995A5E60;

private:
    [[nodiscard]] std::unique_ptr<RoundedValueChanger> makeHandle (juce::RangedAudioParameter* parameter,
                                                                   const juce::String& prefix);
    void minParameterChanged();
    void maxParameterChanged();
    void handleParameterChanged (RoundedValueChanger& handle, float value, float degreesPerRange);
    void autoParameterChanged (float value);

    juce::Colour activeColour;
    juce::Colour inactiveColour { inactiveColourArgb };
    float minValue = 0.0f, maxValue = 0.0f;
    float upperValue = 0.0f;
    float arcStartDegrees = 217.0f;
    juce::RangedAudioParameter* minParameter;
    std::unique_ptr<juce::ParameterAttachment> minAttachment;
    std::unique_ptr<RoundedValueChanger> minHandle, maxHandle;
    std::unique_ptr<juce::ParameterAttachment> autoAttachment;
    std::pair<bool, bool> handlesPlaced { false, false }; // at the current size
    std::optional<bool> shownAutoMode;
    VantrelClickableLabelComponent* valueReadout;
    juce::Colour crossedColour { juce::Colours::white };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedPathValueSetter)
};

#pragma once

#include "look/LevelMeter.h"
#include "look/ResponsiveFontLabel.h"
#include "look/ScaledDrawableCache.h"
#include "look/VantrelClickableLabelComponent.h"
#include "look/VantrelSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

// One of the tall sections beside the level-history display: its title, a stereo level
// meter with the inert fader body over it, and the gain's value readout, on a tall panel.
// Message thread only.
class MainVantrelSlider final : public juce::Component
{
public:
    // rmsTaps and peakTaps point at two meter taps each, left then right; the taps and the
    // parameter outlive the section.
    MainVantrelSlider (const juce::String& titleText,
                       juce::RangedAudioParameter& parameterToShow,
                       const std::atomic<float>* rmsTaps,
                       const std::atomic<float>* peakTaps);
    ~MainVantrelSlider() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] ResponsiveFontLabel& getTitle() noexcept { return title; }
    [[nodiscard]] VantrelClickableLabelComponent& getValueReadout() noexcept { return *valueReadout; }
    [[nodiscard]] VantrelSlider& getFaderBody() noexcept { return *faderBody; }
    [[nodiscard]] LevelMeter& getLevelMeter() noexcept { return *levelMeter; }

private:
    static constexpr float rowHeightFraction = 0.0668f;

    ResponsiveFontLabel title;
    std::unique_ptr<VantrelClickableLabelComponent> valueReadout;
    std::unique_ptr<VantrelSlider> faderBody;
    std::unique_ptr<LevelMeter> levelMeter;
    juce::RangedAudioParameter& parameter;
    const juce::Drawable* panel;
    ScaledDrawableCache scaledPanel; // drawn again beneath every repaint of the meter

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainVantrelSlider)
};

#pragma once

#include "look/LevelMeterNumperPaintComponent.h"
#include "look/MeterBand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

// The stereo level meter of a fader section: two bars between a tick scale and a number
// scale. Message thread only.
class LevelMeter final : public juce::Component
{
public:
    // Each argument points at two taps, left then right, that outlive the meter.
    LevelMeter (const std::atomic<float>* rmsTaps, const std::atomic<float>* peakTaps);
    ~LevelMeter() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // 0 is the left bar (channel 0), 1 the right one.
    [[nodiscard]] MeterBand& getBand (size_t channel) noexcept { return bands[channel]; }
    [[nodiscard]] LevelMeterNumperPaintComponent& getTickScale() noexcept { return tickScale; }
    [[nodiscard]] LevelMeterNumperPaintComponent& getNumberScale() noexcept { return numberScale; }

private:
    const float floorDb = -42.0f;
    std::array<MeterBand, 2> bands;
    LevelMeterNumperPaintComponent tickScale;
    LevelMeterNumperPaintComponent numberScale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeter)
};

#pragma once

#include "look/ScaledDrawableCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

// One bar of a level meter: the track, a bar that rises at once with the RMS tap and falls
// slowly, and a translucent region up to a slowly falling peak. Message thread only; the
// taps are written by the audio thread and outlive the band.
class MeterBand final : public juce::Component,
                        public juce::Timer
{
public:
    static constexpr int tickIntervalMs = 8;

    MeterBand();
    ~MeterBand() override;

    // Null taps read as silence.
    void connect (const std::atomic<float>* rmsTapToRead,
                  const std::atomic<float>* peakTapToRead,
                  float floorLevelDb,
                  float rmsDecayTicks,
                  float peakDecayTicks) noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // One tick: takes the taps, lets the levels fall by the time gone since the last tick
    // (one decay step per 8 ms), repaints when that moves what the band shows. The speed
    // of the fall depends neither on how often the timer fires nor on how often the window
    // is drawn.
    void timerCallback() override;

    // Milliseconds on a steady clock; the framework's high-resolution counter unless a test
    // sets its own.
    void setClock (std::function<double()> millisecondsNow);

    // Linear gains.
    [[nodiscard]] float getBarLevel() const noexcept { return barLevel; }
    [[nodiscard]] float getPeakLevel() const noexcept { return peakLevel; }

private:
    [[nodiscard]] float levelToY (float gain) const noexcept;

    float bandWidth = 0.0f, bandHeight = 0.0f;
    juce::ColourGradient bodyGradient;
    const juce::Colour shadeColour { 0xFF363D43 };
    const juce::Colour edgeColour;
    const juce::Colour sheenColour;
    const juce::Colour sheenBaseColour { 0xFF363D43 };
    float floorDb = -42.0f;
    float rmsDecay = 40.0f;
    float barLevel = 0.0f;
    const std::atomic<float>* rmsTap = nullptr;
    const std::atomic<float>* peakTap = nullptr;
    float peakDecay = 20.0f;
    float peakLevel = 0.0f;
    juce::ColourGradient sheenGradient;
    const juce::Drawable* trackDrawable;
    ScaledDrawableCache scaledTrack; // the track is drawn again under every move of the bar
    std::function<double()> clock;
    double lastTickMs = -1.0; // below 0 until the first layout
    // Where the bar and the peak region began when the band last asked for a repaint.
    float shownBarY = -1.0f, shownPeakY = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterBand)
};

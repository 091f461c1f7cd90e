/*
 * Joins two bars and two scales into one meter. The constructor hands each bar its pair of taps
 * before any layout, because a bar starts its own timer when it is resized and reads the taps from
 * there.
 */
#include "look/LevelMeter.h"

namespace
{
constexpr float rmsDecayTicks = 40.0f;
constexpr float peakDecayTicks = 20.0f;
constexpr float bandWidthFraction = 0.2121f;
constexpr float scaleWidthFraction = 0.1796f;
} // namespace

LevelMeter::LevelMeter (const std::atomic<float>* rmsTaps, const std::atomic<float>* peakTaps)
{
    // A null array must not be offset, so each bar gets null instead and reads it as level 0.
    for (size_t i = 0; i < bands.size(); ++i)
        bands[i].connect (rmsTaps != nullptr ? rmsTaps + i : nullptr,
                          peakTaps != nullptr ? peakTaps + i : nullptr,
                          floorDb,
                          rmsDecayTicks,
                          peakDecayTicks);

    for (auto& band : bands)
        addAndMakeVisible (band);

    tickScale.setShowNumbers (false);
    addAndMakeVisible (tickScale);
    addAndMakeVisible (numberScale);
}

LevelMeter::~LevelMeter() = default;

void LevelMeter::paint (juce::Graphics&) {}

void LevelMeter::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bandWidth = bandWidthFraction * w;
    const auto bandTop = (int) (0.01f * h);
    const auto bandHeight = (int) (h - 0.02f * h);

    // At a width of 100 the bars start at 28 and 50, each 21 wide. The scales' bounds overlap
    // them, but the ticks end near 27, left of the bars.
    bands[0].setBounds ((int) (0.5f * w - bandWidth), bandTop, (int) bandWidth, bandHeight);
    bands[1].setBounds ((int) (0.5f * w), bandTop, (int) bandWidth, bandHeight);
    tickScale.setBounds ((int) (0.21f * w), 0, (int) (scaleWidthFraction * w), getHeight());
    numberScale.setBounds ((int) (0.47f * w + bandWidth), 0, (int) (scaleWidthFraction * w), getHeight());

    repaint();
}

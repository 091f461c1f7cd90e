#include "look/MeterBand.h"

#include "look/LookResources.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float cornerSize = 4.0f;

// A host can hand over NaN or infinite samples; a bar must not stick at an infinite level.
float readTap (const std::atomic<float>* tap) noexcept
{
    if (tap == nullptr)
        return 0.0f;

    const auto value = tap->load (std::memory_order_relaxed);
    return std::isfinite (value) ? value : 0.0f;
}
} // namespace

MeterBand::MeterBand()
    : edgeColour (LookResources::get().slateColour),
      sheenColour (juce::Colour (0xFF788489).brighter (0.4f)),
      trackDrawable (LookResources::get().in_out_bar_png.get()),
      clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
}

MeterBand::~MeterBand() = default;

void MeterBand::connect (const std::atomic<float>* rmsTapToRead,
                         const std::atomic<float>* peakTapToRead,
                         float floorLevelDb,
                         float rmsDecayTicks,
                         float peakDecayTicks) noexcept
{
    rmsTap = rmsTapToRead;
    peakTap = peakTapToRead;
    floorDb = floorLevelDb;
    rmsDecay = rmsDecayTicks;
    peakDecay = peakDecayTicks;
}

float MeterBand::levelToY (float gain) const noexcept
{
    const auto db = juce::Decibels::gainToDecibels (gain, -100.0f);
    return juce::jlimit (0.0f, bandHeight, bandHeight * db / floorDb);
}

void MeterBand::setClock (std::function<double()> millisecondsNow)
{
    clock = std::move (millisecondsNow);
    lastTickMs = clock();
}

void MeterBand::timerCallback()
{
    const auto now = clock();
    // A clock that steps back lets nothing fall; a late tick after a long pause empties
    // the bar as the time gone would have.
    const auto steps = lastTickMs < 0.0 ? 1.0 : std::max (0.0, now - lastTickMs) / (double) tickIntervalMs;
    lastTickMs = now;

    const auto fall = [steps] (float decayTicks)
    { return (float) std::pow (1.0 - 1.0 / (double) decayTicks, steps); };
    barLevel = std::max (readTap (rmsTap), barLevel * fall (rmsDecay));
    peakLevel = std::max (readTap (peakTap), peakLevel * fall (peakDecay));

    // Once both have fallen below the floor nothing moves, and a silent meter costs no paint.
    const auto barY = levelToY (barLevel);
    const auto peakY = levelToY (peakLevel);
    if (barY == shownBarY && peakY == shownPeakY)
        return;

    if (shownBarY < 0.0f)
    {
        repaint (0, 0, (int) bandWidth, (int) bandHeight);
    }
    else
    {
        // Only the rows around the edges that moved change: the opaque bar covers the rest,
        // its fills fixed to the band, not to the bar's top. The peak region's lower end
        // (the peak's depth plus the bar's) shows only through the bar's rounded corners.
        const auto rowsFrom = [this] (float top, float bottom)
        {
            const auto y = (int) std::floor (top) - 1;
            const auto end = (int) std::ceil (bottom + 2.0f * cornerSize) + 1;
            repaint (juce::Rectangle<int> (0, y, (int) bandWidth, end - y)
                         .getIntersection ({ 0, 0, (int) bandWidth, (int) bandHeight }));
        };
        rowsFrom (std::min (peakY, shownPeakY), std::max (peakY, shownPeakY));
        rowsFrom (std::min (barY, shownBarY), std::max (barY, shownBarY));

        const auto lowerEnd = peakY + barY, shownLowerEnd = shownPeakY + shownBarY;
        const auto bottomCorners = bandHeight - 3.0f * cornerSize;
        if (lowerEnd != shownLowerEnd && std::max (lowerEnd, shownLowerEnd) > bottomCorners)
            rowsFrom (bottomCorners, bandHeight);
    }

    shownBarY = barY;
    shownPeakY = peakY;
}

void MeterBand::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (trackDrawable != nullptr)
        scaledTrack.draw (g, *trackDrawable, { 0.0f, 0.0f, w, h });

    const auto barY = levelToY (barLevel);
    // The peak is limited to the band like the bar: a peak above 0 dB fills to the top.
    const auto peakY = levelToY (peakLevel);

    // As tall as the bar's top lies deep: what falls below the bar's top is covered by the
    // bar, so the region shows from the peak line down to the bar.
    g.setColour (shadeColour.withAlpha (0.5f));
    g.fillRoundedRectangle (0.0f, peakY, w, barY, cornerSize);

    g.setGradientFill (bodyGradient);
    g.fillRoundedRectangle (0.0f, barY, w, h - barY, cornerSize);
    g.setGradientFill (sheenGradient);
    g.fillRoundedRectangle (0.0f, barY, w, h - barY, cornerSize);
}

void MeterBand::resized()
{
    stopTimer();

    bandWidth = (float) getWidth();
    bandHeight = (float) getHeight();
    // The rows last shown were of the old size: the next move repaints the whole band.
    shownBarY = shownPeakY = -1.0f;
    const auto w = bandWidth;
    const auto h = bandHeight;

    bodyGradient = juce::ColourGradient (edgeColour, 0.0f, h / 2.0f, edgeColour, w, h / 2.0f, false);
    bodyGradient.addColour (0.5, shadeColour);

    sheenGradient = juce::ColourGradient (sheenColour.withAlpha (0.7f),
                                          w / 2.0f,
                                          0.0f,
                                          sheenBaseColour.withAlpha (0.0f),
                                          w / 2.0f,
                                          h,
                                          false);
    sheenGradient.addColour (0.2, sheenBaseColour.brighter (0.4f).withAlpha (0.0f));

    // A new layout restarts the timer but not the time the levels have been falling.
    if (lastTickMs < 0.0)
        lastTickMs = clock();
    startTimer (tickIntervalMs);
}

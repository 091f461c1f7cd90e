/*
 * Feeds levels into a meter through its taps, moves a clock by hand and calls the timer callback
 * directly, so each fall and each repaint can be worked out in advance. A tick reads the taps,
 * lets the held levels fall by the time passed and asks for a repaint; painting only shows what
 * the last tick left. Pictures are judged against an empty track or a full paint, not against
 * stored images. The layout tests come first and need no clock, only a size, since the bars start
 * ticking at their first layout.
 */
#include "../editor/RepaintRecorder.h"
#include "engine/MeterTaps.h"
#include "look/LevelMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

// The expected places for one meter size. Bands and scales are in the meter's coordinates, the
// numbers in those of their own scale.
struct MeterSizeCase
{
    int width, height;
    Rect band0, band1, tickScale, numberScale;
    float fontHeight;
    // fontH is the font height without its fraction: 8.9636 gives 8 and 12.1273 gives 12.
    int numberX, numberWidth, fontH;
    // One entry per mark, read with an index that runs to numMarks, so the two counts must stay
    // the same. The marks spread evenly over the height less fontH: (253 - 8) / 6 is 40.83, which
    // gives 0, 40, 81 and so on.
    int numberY[7];
};

// The meter's sizes at the two window sizes.
const MeterSizeCase meterSizeCases[] = {
    { 99, 253, { 28, 2, 20, 247 }, { 49, 2, 20, 247 }, { 20, 0, 17, 253 }, { 67, 0, 17, 253 },
      8.9636f, 5, 14, 8, { 0, 40, 81, 122, 163, 204, 245 } },
    { 129, 330, { 37, 3, 27, 323 }, { 64, 3, 27, 323 }, { 27, 0, 23, 330 }, { 87, 0, 23, 330 },
      12.1273f, 7, 20, 12, { 0, 53, 106, 159, 212, 265, 318 } },
};

TEST (LevelMeterLayout, BandsAndScalesAtBothSizes)
{
    MeterTaps taps;
    LevelMeter meter (&taps.inputRmsLeft, &taps.inputPeakLeft);
    // Checked before any size is set, as the first setSize starts the timers.
    EXPECT_FALSE (meter.getBand (0).isTimerRunning()) << "the bars wait for their first layout";

    for (const auto& c : meterSizeCases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        // The same meter goes from one size to the next, so the second case also checks a new
        // layout over an old one.
        meter.setSize (c.width, c.height);

        EXPECT_EQ (meter.getBand (0).getBounds(), c.band0);
        EXPECT_EQ (meter.getBand (1).getBounds(), c.band1);
        EXPECT_EQ (meter.getTickScale().getBounds(), c.tickScale);
        EXPECT_EQ (meter.getNumberScale().getBounds(), c.numberScale);
        for (size_t channel = 0; channel < 2; ++channel)
        {
            EXPECT_TRUE (meter.getBand (channel).isTimerRunning());
            EXPECT_EQ (meter.getBand (channel).getTimerInterval(), 8);
        }

        // The scales lie above the bars.
        EXPECT_EQ (meter.getIndexOfChildComponent (&meter.getBand (0)), 0);
        EXPECT_EQ (meter.getIndexOfChildComponent (&meter.getNumberScale()), 3);

        const auto& scale = meter.getNumberScale();
        EXPECT_NEAR (scale.getFontHeight(), c.fontHeight, 1.0e-3f);
        for (int i = 0; i < LevelMeterNumperPaintComponent::numMarks; ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (scale.getMarkArea (i), Rect (c.numberX, c.numberY[i], c.numberWidth, c.fontH).toFloat());
            // The marks go down in steps of 6 dB from 0.
            EXPECT_EQ (LevelMeterNumperPaintComponent::getMarkText (i), juce::String (-6 * i));
        }
    }
}

TEST (LevelMeterLayout, TickScaleDrawsSevenTicksAtItsLeftEdge)
{
    MeterTaps taps;
    LevelMeter meter (&taps.inputRmsLeft, &taps.inputPeakLeft);
    meter.setSize (99, 253);
    auto& ticks = meter.getTickScale();

    juce::Image image (juce::Image::ARGB, ticks.getWidth(), ticks.getHeight(), true);
    {
        // The Graphics ends with this block, so the drawing is finished before pixels are read.
        juce::Graphics g (image);
        ticks.paintEntireComponent (g, true);
    }

    // 17 pixels wide: ticks 5.95 wide; the marks' centres lie 40.83 apart from y = 4.
    int rowsWithTicks = 0;
    // Column 2 lies well inside the ticks. A tick that falls between two pixel rows may colour
    // both, hence 7 to 14 rows for seven ticks.
    for (int y = 0; y < image.getHeight(); ++y)
        rowsWithTicks += image.getPixelAt (2, y).getAlpha() > 64 ? 1 : 0;
    EXPECT_GE (rowsWithTicks, 7);
    EXPECT_LE (rowsWithTicks, 14);
    for (const int centre : { 4, 44, 85, 126, 167, 208, 249 })
        EXPECT_GT (image.getPixelAt (2, centre).getAlpha(), 64) << centre;
    EXPECT_EQ (image.getPixelAt (10, 4).getAlpha(), 0) << "ticks stop at 0.35 of the width";
}

// The band's clock is the test's: each tick comes after a given number of milliseconds,
// 8 unless a test says otherwise.
class MeterBandTest : public testing::Test
{
protected:
    // The size comes first, as it gives the band its bounds. Nothing here runs the message loop,
    // so the band's own timer does not get in between the ticks made by hand.
    MeterBandTest()
    {
        meter.setSize (99, 253);
        // Reads nowMs at each call, so moving that one number moves the band's time.
        band().setClock ([this] { return nowMs; });
    }

    MeterBand& band() { return meter.getBand (0); }

    // The levels are stored before the callback, which reads them. A negative interval turns the
    // clock back, and times = 0 does nothing at all.
    void tick (float rms, float peak, int times = 1, double intervalMs = 8.0)
    {
        for (int i = 0; i < times; ++i)
        {
            nowMs += intervalMs;
            taps.inputRmsLeft.store (rms);
            taps.inputPeakLeft.store (peak);
            band().timerCallback();
        }
    }

    juce::Image render()
    {
        juce::Image image (juce::Image::ARGB, band().getWidth(), band().getHeight(), true);
        juce::Graphics g (image);
        band().paintEntireComponent (g, true);
        return image;
    }

    // The band's middle column, row by row: whether it differs from the empty track.
    std::vector<bool> changedRows (const juce::Image& image, const juce::Image& emptyTrack)
    {
        std::vector<bool> rows;
        // Column 10 is the middle only while the band is 20 wide, as it is at 99 x 253. Both
        // images need the same height.
        for (int y = 0; y < image.getHeight(); ++y)
            rows.push_back (image.getPixelAt (10, y) != emptyTrack.getPixelAt (10, y));
        return rows;
    }

    // The order matters: the meter holds pointers to the taps and its band a clock that reads
    // nowMs, so the meter is declared last and destroyed first.
    double nowMs = 1000.0;
    MeterTaps taps;
    LevelMeter meter { &taps.inputRmsLeft, &taps.inputPeakLeft };
};

TEST_F (MeterBandTest, BarTopFollowsTheRmsLevel)
{
    const auto emptyTrack = render();
    const int height = band().getHeight(); // 247

    struct Case
    {
        const char* name;
        float rms;
        int lastEmptyRow, firstFilledRow;
    };
    // Half of 247 is 123.5, so at -21 dB rows 0 to 121 must be empty and 125 onward filled; the
    // rows between are left open for the bar's edge. A last empty row of -1, or a first filled row
    // equal to the height, skips that loop.
    const Case cases[] = {
        { "silence", 0.0f, height - 1, height },
        { "-21 dB: half the height", 0.0891251f, 121, 125 },
        { "0 dB: the whole band", 1.0f, -1, 1 },
        { "+6 dB: limited to the band", 2.0f, -1, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new meter for each case, since a level falling from the case before would hide a lower
        // one.
        MeterTaps freshTaps;
        LevelMeter freshMeter (&freshTaps.inputRmsLeft, &freshTaps.inputPeakLeft);
        freshMeter.setSize (99, 253);
        freshTaps.inputRmsLeft.store (c.rms);
        // Peak and RMS are equal, so no peak shows above the bar and the rows there must stay
        // empty.
        freshTaps.inputPeakLeft.store (c.rms);
        freshMeter.getBand (0).timerCallback();

        juce::Image image (juce::Image::ARGB, 20, height, true);
        {
            juce::Graphics g (image);
            freshMeter.getBand (0).paintEntireComponent (g, true);
        }
        const auto rows = changedRows (image, emptyTrack);
        for (int y = 0; y <= c.lastEmptyRow; ++y)
            ASSERT_FALSE (rows[(size_t) y]) << "row " << y;
        // The bottom row is not checked.
        for (int y = c.firstFilledRow; y < height - 1; ++y)
            ASSERT_TRUE (rows[(size_t) y]) << "row " << y;
    }
}

// 0.975 and 0.95 of the gain per 8 ms: 27.5 and 55.7 dB in a second, however the ticks
// are spaced.
TEST_F (MeterBandTest, LevelsFallWithElapsedTimeWhateverTheTickRate)
{
    struct Case
    {
        const char* name;
        std::vector<double> intervalsMs; // repeated until a second has passed
    };
    const Case cases[] = {
        { "every 8 ms", { 8.0 } },
        { "56 ticks a second", { 1000.0 / 56.0 } },
        { "every 4 ms", { 4.0 } },
        { "uneven: late, early, a stall", { 3.0, 21.0, 0.5, 11.5, 60.0, 4.0 } },
        { "one tick after a second", { 1000.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Full level takes over at once, so each case starts its fall from 0 dB whatever the last
        // one left.
        tick (1.0f, 1.0f);
        const auto start = nowMs;
        // The last interval is cut so that the ticks add up to exactly 1000 ms. The 1.0e-9 keeps a
        // rounding error in the sum from adding one more tiny tick.
        for (size_t i = 0; nowMs - start < 1000.0 - 1.0e-9; ++i)
            tick (0.0f, 0.0f, 1, std::min (c.intervalsMs[i % c.intervalsMs.size()], 1000.0 - (nowMs - start)));

        // 1000 / 8 = 125 steps: 0.975 to the power 125 is -27.49 dB, and 0.95 to the same power is
        // -55.69 dB.
        EXPECT_NEAR (juce::Decibels::gainToDecibels (band().getBarLevel()), -27.49, 0.02);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (band().getPeakLevel()), -55.69, 0.02);
        // Many paints in between do not make it fall further.
        for (int i = 0; i < 5; ++i)
            render();
        EXPECT_NEAR (juce::Decibels::gainToDecibels (band().getBarLevel()), -27.49, 0.02);
    }

    // Ticks on a clock that steps back let nothing fall.
    tick (0.5f, 0.5f);
    // Three ticks, each 5 ms before the last: time running backwards counts as none, and must not
    // make the levels rise either.
    tick (0.0f, 0.0f, 3, -5.0);
    EXPECT_FLOAT_EQ (band().getBarLevel(), 0.5f);
    EXPECT_FLOAT_EQ (band().getPeakLevel(), 0.5f);
}

TEST_F (MeterBandTest, AfterALoudBlockTheLevelsFallAndALouderOneTakesOverAtOnce)
{
    tick (1.0f, 1.0f);
    tick (0.0f, 0.0f, 32);

    // Painting must leave the levels alone, as the number of paints between two ticks is up to the
    // system.
    for (int i = 0; i < 5; ++i)
        render();

    // 32 ticks of 8 ms: 0.975 to the power 32 is 0.44478, and 0.95 to the power 32 is 0.19371.
    EXPECT_NEAR (band().getBarLevel(), 0.44478f, 1.0e-4f);
    EXPECT_NEAR (band().getPeakLevel(), 0.19371f, 1.0e-4f);

    // A level above the falling one takes over at once.
    tick (0.9f, 0.5f);
    EXPECT_FLOAT_EQ (band().getBarLevel(), 0.9f);
    // The peak takes its own 0.5 even though the bar now stands above it at 0.9: the two levels
    // are held separately.
    EXPECT_FLOAT_EQ (band().getPeakLevel(), 0.5f);
}

TEST_F (MeterBandTest, NonFiniteTapsReadAsSilence)
{
    const auto emptyTrack = render();
    const float nonFinite[] = { std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity() };

    for (const auto value : nonFinite)
    {
        SCOPED_TRACE (value);
        // 3000 silent ticks multiply the bar's level by about 1e-33, so nothing of the value
        // before can reach the bound of 1e-20.
        tick (0.0f, 0.0f, 3000);
        tick (value, value);
        EXPECT_LT (band().getBarLevel(), 1.0e-20f);
        EXPECT_LT (band().getPeakLevel(), 1.0e-20f);

        tick (0.5f, 0.5f);
        tick (value, value);
        // One bad reading costs exactly one 8 ms step, as a silent one would. A NaN let into the
        // held level would stay there, as any product with it is NaN again.
        EXPECT_FLOAT_EQ (band().getBarLevel(), 0.5f * 0.975f);
        EXPECT_FLOAT_EQ (band().getPeakLevel(), 0.5f * 0.95f);

        // Falls back to nothing, as after silence.
        tick (value, value, 2000);
        const auto rows = changedRows (render(), emptyTrack);
        EXPECT_EQ (std::count (rows.begin(), rows.end(), true), 0);
    }
}

TEST_F (MeterBandTest, PeakAboveFullScaleFillsFromTheTopDownToTheBar)
{
    const auto emptyTrack = render();
    tick (0.0891251f, 4.0f); // bar at half the height, peak at +12 dB

    const auto rows = changedRows (render(), emptyTrack);
    // The peak fills the rows above the bar and the bar those below, so no gap may show. The first
    // and last rows are not checked.
    for (int y = 1; y < band().getHeight() - 1; ++y)
        ASSERT_TRUE (rows[(size_t) y]) << "row " << y;
}

// A tick repaints only rows around the edges that moved: painting just those over the
// previous picture must give the picture that a full paint gives.
TEST_F (MeterBandTest, ATickRepaintsOnlyWhatMoved)
{
    struct Step
    {
        const char* name;
        float rms, peak;
        // All but the last of these ticks only lead up to the step; the last one alone is
        // measured.
        int ticks;
        bool small; // the change should cost well under a third of the band
    };
    const Step steps[] = {
        { "from silence to -21 dB", 0.0891251f, 0.0891251f, 1, false },
        { "steady level", 0.0891251f, 0.0891251f, 1, true },
        { "a louder peak", 0.0891251f, 0.3f, 1, false },
        { "bar and peak fall", 0.0f, 0.0f, 3, true },
        { "the peak falls below the bar", 0.0f, 0.0f, 40, true },
        { "both near the top, where the corners shrink", 0.99f, 1.0f, 1, false },
        { "falling from the top", 0.0f, 0.0f, 1, true },
        { "a peak above full scale", 0.5f, 4.0f, 1, false },
        { "back to silence", 0.0f, 0.0f, 600, false },
    };

    auto* recorder = new RepaintRecorder (band()); // owned by the band
    // Sits where the band's repaint requests arrive. render() is not affected, because
    // paintEntireComponent paints directly and does not go through a cached image.
    band().setCachedComponentImage (recorder);
    const auto bandArea = band().getWidth() * band().getHeight();

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        // The order counts: lead-up ticks, the picture they leave, an empty recorder, then the one
        // tick whose requests are compared with that picture.
        tick (step.rms, step.peak, step.ticks - 1);
        auto picture = render();
        recorder->clear();
        tick (step.rms, step.peak);

        int area = 0;
        for (const auto& r : recorder->areas)
        {
            // The old pixels go first, as anything translucent would otherwise be painted over
            // itself and come out different.
            picture.clear (r);
            area += r.getWidth() * r.getHeight();
        }
        {
            juce::Graphics g (picture);
            // Nothing outside the requested areas can change, so a row that the tick forgot keeps
            // its old pixels and fails the comparison.
            g.reduceClipRegion (recorder->areas);
            band().paintEntireComponent (g, true);
        }

        const auto full = render();
        for (int y = 0; y < full.getHeight(); ++y)
            for (int x = 0; x < full.getWidth(); ++x)
                ASSERT_EQ (picture.getPixelAt (x, y), full.getPixelAt (x, y)) << x << ", " << y;
        if (step.small)
            EXPECT_LT (area * 3, bandArea);
    }

    // Once nothing moves, a tick asks for nothing.
    recorder->clear();
    // The held levels go on falling as numbers, but after 600 silent ticks they are below a
    // millionth and no visible row moves.
    tick (0.0f, 0.0f, 5);
    EXPECT_EQ (recorder->count, 0);

    // After a new size, the rows last shown no longer tell what is on the screen.
    tick (0.3f, 0.3f);
    meter.setSize (129, 330);
    // Cleared after the resize, so that the repaints it causes itself are not counted.
    recorder->clear();
    // The level is the same as before, which alone would call for little repainting; the new size
    // is what makes the tick ask for the whole band.
    tick (0.3f, 0.3f);
    EXPECT_EQ (recorder->areas.getBounds(), band().getLocalBounds());
}

TEST (LevelMeter, NullTapsShowSilence)
{
    LevelMeter meter (nullptr, nullptr);
    meter.setSize (99, 253);
    meter.getBand (1).timerCallback();
    // Compared exactly: with no tap to read, the level has never left 0.
    EXPECT_EQ (meter.getBand (1).getBarLevel(), 0.0f);
}
} // namespace

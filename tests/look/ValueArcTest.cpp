#include "engine/ParameterSet.h"
#include "look/LookResources.h"
#include "look/RoundedPathPaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr float degrees = 3.1415927f / 180.0f;

// A 200 x 200 arc with a 10 px band: outer radius 93, inner 83, mid-line 88.
class ValueArc : public testing::Test
{
protected:
    ValueArc()
    {
        arc.setBounds (0, 0, 200, 200);
        arc.setThicknessFraction (0.05f);
    }

    juce::Image render (juce::Colour background = juce::Colours::white)
    {
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        juce::Graphics g (image);
        g.fillAll (background);
        arc.paintEntireComponent (g, false);
        return image;
    }

    void show (float value)
    {
        parameter.setValueNotifyingHost (value);
        picture = render();
    }

    // True when the pixel at (angle clockwise from 12 o'clock, radius) and its eight
    // neighbours all differ from the white background; false when none does. Anything
    // between fails the test that asked.
    [[nodiscard]] testing::AssertionResult inked (float angleDegrees, float radius, bool expected) const
    {
        const auto x = (int) std::lround (100.0f + radius * std::sin (angleDegrees * degrees));
        const auto y = (int) std::lround (100.0f - radius * std::cos (angleDegrees * degrees));
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                count += picture.getPixelAt (x + dx, y + dy) != juce::Colours::white ? 1 : 0;
        if (count == (expected ? 9 : 0))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << count << " of 9 pixels inked at " << angleDegrees << " degrees, radius "
                                           << radius << " (" << x << ", " << y << ")";
    }

    [[nodiscard]] bool blank() const
    {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (picture.getPixelAt (x, y) != juce::Colours::white)
                    return false;
        return true;
    }

    const std::unique_ptr<juce::RangedAudioParameter> ownedParameter = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "mix", 1 }, "Mix", makeLinearRange (0.0f, 100.0f), 100.0f);
    juce::RangedAudioParameter& parameter = *ownedParameter;
    RoundedPathPaint arc { parameter };
    juce::Image picture;
};

TEST_F (ValueArc, BandRunsFromTheStartAngleTwoTenthsShortOfTheValue)
{
    struct Case
    {
        float value;
        float endDegrees; // start + value x sweep - 0.2 rad (11.46 degrees)
    };
    // Default angles: start 224.5 degrees, sweep 285.5.
    for (const auto& c : { Case { 0.25f, 224.5f + 71.375f - 11.46f },
                           Case { 0.5f, 224.5f + 142.75f - 11.46f },
                           Case { 1.0f, 498.5f } })
    {
        SCOPED_TRACE (c.value);
        show (c.value);
        for (auto a = 224.5f + 3.0f; a < c.endDegrees; a += 5.0f)
            EXPECT_TRUE (inked (a, 88.0f, true));
        EXPECT_TRUE (inked (c.endDegrees - 1.0f, 88.0f, true));
        EXPECT_TRUE (inked (c.endDegrees - 1.0f, 91.0f, true));
        EXPECT_TRUE (inked (c.endDegrees - 1.0f, 85.0f, true));
        // The round end reaches a few degrees on, no further; the start's round end likewise.
        EXPECT_TRUE (inked (c.endDegrees + 9.0f, 88.0f, false));
        EXPECT_TRUE (inked (224.5f - 7.0f, 88.0f, false));
        // Nothing outside the ring or in its middle.
        const auto middle = (224.5f + c.endDegrees) / 2.0f;
        EXPECT_TRUE (inked (middle, 96.0f, false));
        EXPECT_TRUE (inked (middle, 80.0f, false));
        EXPECT_TRUE (inked (middle, 40.0f, false));
    }
}

TEST_F (ValueArc, ZeroDrawsNothingASmallSweepADotAtTheStart)
{
    show (0.0f);
    EXPECT_TRUE (blank());

    // Sweep 0.1 rad: a dot of half the band's thickness beside the band's start.
    show (0.1f / (285.5f * degrees));
    EXPECT_FALSE (blank());
    EXPECT_TRUE (inked (224.5f, 88.0f, true));
    EXPECT_TRUE (inked (224.5f + 8.0f, 88.0f, false));
    EXPECT_TRUE (inked (224.5f - 8.0f, 88.0f, false));

    // From a sweep of 0.2 rad on, the band with both round ends.
    show (0.0401f);
    EXPECT_TRUE (inked (224.5f, 88.0f, true));
}

TEST_F (ValueArc, BackwardFormShrinksFromTheStartAngleAsTheValueRises)
{
    arc.setStartDegrees (145.0f);
    arc.setFillFromEnd (true);

    // Value 0: from 145 degrees counter-clockwise nearly the whole way, to about 220.
    show (0.0f);
    for (const auto a : { 140.0f, 90.0f, 0.0f, -60.0f, -130.0f })
        EXPECT_TRUE (inked (a, 88.0f, true));
    EXPECT_TRUE (inked (180.0f, 88.0f, false));
    EXPECT_TRUE (inked (155.0f, 88.0f, false));

    // Value 0.5: back by 4.975221 - 4.982915 x 0.5 rad, about 142.3 degrees.
    show (0.5f);
    EXPECT_TRUE (inked (140.0f, 88.0f, true));
    EXPECT_TRUE (inked (10.0f, 88.0f, true));
    EXPECT_TRUE (inked (-15.0f, 88.0f, false));

    // Its ends are straight and whole: no black shows where the start cap overlaps the band.
    arc.setArcColour (LookResources::get().tresholdColour);
    for (const auto value : { 0.0f, 0.5f })
    {
        SCOPED_TRACE (value);
        show (value);
        int dark = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
            {
                const auto pixel = picture.getPixelAt (x, y);
                dark += std::max ({ pixel.getRed(), pixel.getGreen(), pixel.getBlue() }) < 60 ? 1 : 0;
            }
        EXPECT_EQ (dark, 0);
    }

    for (const auto value : { 0.99846f, 1.0f })
    {
        SCOPED_TRACE (value);
        show (value);
        EXPECT_TRUE (blank());
    }
}

TEST_F (ValueArc, TranslucentColoursComeOutOpaqueAndTheSameOverAnyBackground)
{
    parameter.setValueNotifyingHost (1.0f);
    arc.setArcColour (LookResources::get().attackColour);
    const auto overWhite = render (juce::Colours::white);
    const auto overRed = render (juce::Colours::red);

    // Top of the band: the bright colour; the gradient runs down from the centre.
    const auto top = overWhite.getPixelAt (100, 12);
    EXPECT_EQ (top, overRed.getPixelAt (100, 12));
    EXPECT_EQ (top.getAlpha(), 255);
    const auto bright = LookResources::get().attackColour.brighter (0.5f);
    const auto expected = juce::Colours::black.overlaidWith (bright);
    EXPECT_NEAR (top.getRed(), expected.getRed(), 1);
    EXPECT_NEAR (top.getGreen(), expected.getGreen(), 1);
    EXPECT_NEAR (top.getBlue(), expected.getBlue(), 1);

    // Low on the left, where the gradient blends towards the arc colour.
    const auto lowLeft = overWhite.getPixelAt (100 - 62, 100 + 62);
    EXPECT_EQ (lowLeft, overRed.getPixelAt (100 - 62, 100 + 62));
    EXPECT_EQ (lowLeft.getAlpha(), 255);
    EXPECT_NE (lowLeft, top);
}

TEST (ValueArcWithoutParameter, DrawsNothing)
{
    RoundedPathPaint arc;
    arc.setBounds (0, 0, 100, 100);
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        arc.paintEntireComponent (g, false);
    }
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_TRUE (image.getPixelAt (x, y).isTransparent());
}

TEST (ValueArcColours, BrightColourIsTheArcColourBrightenedByHalf)
{
    RoundedPathPaint arc;
    EXPECT_EQ (arc.getArcColour().getARGB(), 0xFFA2B4BAu);
    EXPECT_EQ (arc.getArcBrightColour().getARGB(), 0xFFC1CDD1u);
    arc.setArcColour (LookResources::get().tresholdColour);
    // Each channel becomes 255 - (255 - c) x 2/3, truncated; alpha kept.
    EXPECT_EQ (arc.getArcBrightColour().getARGB(), 0xB28DDC96u);
}
} // namespace

/*
 * Compares a gradient fill painted through CachedGradientFill with the same fill painted by
 * juce::Graphics itself, channel by channel. Each case draws one curve twice, into two fresh
 * images of the same format and scale, so the way it is filled is the only difference. One fill
 * object serves the whole table, so whatever it keeps from one case is still there when the next
 * changes the curve, format, colours or scale.
 */
#include "look/ControlTestSupport.h"

#include "look/CachedGradientFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{
// A level curve like the display's: a jagged top edge over the whole width, closed along
// the bottom.
juce::Path levelCurve (float w, float h, int seed)
{
    // The seed fixes the curve, so a case draws the same one on every run.
    juce::Random random (seed);
    juce::Path path;
    path.startNewSubPath (0.0f, h);
    // The heights stay between 0.1 h and 0.9 h: for h = 53, from 5.3 to 47.7.
    for (int i = 1; i < 80; ++i)
        path.lineTo ((float) i * w / 80.0f, h * (0.1f + 0.8f * random.nextFloat()));
    path.lineTo (w, h);
    path.closeSubPath();
    return path;
}

TEST (CachedGradientFillTest, PaintsWhatTheGradientFillPaints)
{
    const int w = 97, h = 53;
    CachedGradientFill fill;

    const struct
    {
        const char* name;
        juce::Image::PixelFormat format;
        juce::ColourGradient gradient;
        float scale;
        int seed;
    } cases[] {
        { "opaque, top to bottom, into an opaque buffer", juce::Image::RGB,
          juce::ColourGradient (juce::Colour (0xFF6C6D6F), 48.5f, 0.0f, juce::Colour (0xFF232527), 48.5f, (float) h, false),
          1.0f, 1 },
        { "the same gradient, another curve", juce::Image::RGB,
          juce::ColourGradient (juce::Colour (0xFF6C6D6F), 48.5f, 0.0f, juce::Colour (0xFF232527), 48.5f, (float) h, false),
          1.0f, 2 },
        { "into a window's image", juce::Image::ARGB,
          juce::ColourGradient (juce::Colour (0xFF6C6D6F), 48.5f, 0.0f, juce::Colour (0xFF232527), 48.5f, (float) h, false),
          1.0f, 3 },
        { "translucent, bottom to top", juce::Image::RGB,
          juce::ColourGradient (juce::Colour (0x2632393E), 0.0f, (float) h, juce::Colour (0x4C32393E), 0.0f, 0.0f, false),
          1.0f, 4 },
        { "at twice the pixels", juce::Image::RGB,
          juce::ColourGradient (juce::Colour (0xFF6C6D6F), 48.5f, 0.0f, juce::Colour (0xFF232527), 48.5f, (float) h, false),
          2.0f, 5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto path = levelCurve ((float) w, (float) h, c.seed);
        const auto paintInto = [&] (const std::function<void (juce::Graphics&)>& draw)
        {
            juce::Image image (c.format, (int) ((float) w * c.scale), (int) ((float) h * c.scale), true);
            juce::Graphics g (image);
            // An opaque ground, so that the translucent gradient has something to blend with.
            g.fillAll (juce::Colour (0xFF1F2327));
            // At scale 2 the image has 194 x 106 pixels, while path, gradient and area stay in 97
            // x 53 units.
            g.addTransform (juce::AffineTransform::scale (c.scale));
            draw (g);
            return image;
        };

        const auto direct = paintInto ([&] (juce::Graphics& g)
                                       {
                                           g.setGradientFill (c.gradient);
                                           g.fillPath (path);
                                       });
        const auto cached = paintInto ([&] (juce::Graphics& g) { fill.fillPath (g, c.gradient, { 0, 0, w, h }, path); });
        // One step of 255 is left for rounding.
        EXPECT_LE (largestChannelDifference (direct, cached), 1);
    }
}
} // namespace

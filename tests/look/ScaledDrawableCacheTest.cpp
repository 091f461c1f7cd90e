#include "look/ControlTestSupport.h"

#include "look/ScaledDrawableCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace
{
// A small image with a different colour in every pixel, so that any shift or change of
// sampling between the two ways of drawing shows.
std::unique_ptr<juce::Drawable> makePattern()
{
    juce::Image pattern (juce::Image::ARGB, 7, 5, true);
    for (int y = 0; y < pattern.getHeight(); ++y)
        for (int x = 0; x < pattern.getWidth(); ++x)
            pattern.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 36), (juce::uint8) (y * 60),
                                                    (juce::uint8) ((x * y * 17) % 256), (juce::uint8) (120 + x * 19)));

    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage (pattern);
    return drawable;
}

juce::Image paint (float scale, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 64, 48, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF23282C));
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return image;
}

TEST (ScaledDrawableCacheTest, DrawsWhatTheDrawableDrawsAndFollowsAreaAndScale)
{
    const auto drawable = makePattern();
    ScaledDrawableCache cache;

    // The same cache through every case: each one must replace what the last one kept.
    const struct
    {
        float scale;
        juce::Rectangle<float> area;
    } cases[] { { 1.0f, { 0.0f, 0.0f, 40.0f, 30.0f } },
                { 1.0f, { 0.0f, 0.0f, 40.0f, 30.0f } },
                { 1.0f, { 3.0f, 4.0f, 25.0f, 17.0f } },
                { 2.0f, { 3.0f, 4.0f, 25.0f, 17.0f } },
                { 1.5f, { 2.0f, 2.0f, 30.0f, 20.0f } },
                // Origins and sizes between pixels, as knob bases are placed.
                { 1.0f, { 2.6f, 3.3f, 25.0f, 17.0f } },
                { 1.0f, { 2.6f, 3.3f, 24.5f, 17.25f } },
                { 2.0f, { 2.6f, 3.3f, 25.0f, 17.0f } },
                { 1.5f, { 3.1f, 2.9f, 30.0f, 20.0f } } };

    for (const auto& [scale, area] : cases)
    {
        const auto direct = paint (scale, [&] (juce::Graphics& g)
                                   { drawable->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f); });
        const auto cached = paint (scale, [&] (juce::Graphics& g) { cache.draw (g, *drawable, area); });
        // Translucent pixels composited in two steps round differently by a level or two.
        EXPECT_LE (largestChannelDifference (direct, cached), 2) << "scale " << scale << ", area " << area.toString();
    }
}
// Controls whose Part asks for fillDestination hand the cache the rectangle that the
// placement fills, which overhangs the control's area where the aspect ratios differ.
TEST (ScaledDrawableCacheTest, TakesTheRectangleThatFillDestinationCovers)
{
    const auto drawable = makePattern();
    ScaledDrawableCache cache;
    const juce::Rectangle<float> areas[] { { 0.0f, 0.0f, 34.0f, 16.0f }, { 3.0f, 2.0f, 13.0f, 30.0f },
                                           { 1.4f, 2.7f, 20.0f, 20.0f } };

    for (const auto& area : areas)
    {
        const auto filled = juce::RectanglePlacement (juce::RectanglePlacement::fillDestination)
                                .appliedTo (drawable->getDrawableBounds(), area);
        const auto clipped = [&] (const std::function<void (juce::Graphics&)>& draw)
        {
            return paint (1.0f,
                          [&] (juce::Graphics& g)
                          {
                              g.reduceClipRegion (area.getSmallestIntegerContainer());
                              draw (g);
                          });
        };
        const auto direct = clipped ([&] (juce::Graphics& g)
                                     { drawable->drawWithin (g, area, juce::RectanglePlacement::fillDestination, 1.0f); });
        const auto cached = clipped ([&] (juce::Graphics& g) { cache.draw (g, *drawable, filled); });
        EXPECT_LE (largestChannelDifference (direct, cached), 2) << area.toString();
    }
}

// Over an opaque backdrop the cache keeps one opaque image; it must paint what the fill
// and the drawable paint one after the other, into the window's kind of image or into a
// component's opaque buffer, and only inside the clip.
TEST (ScaledDrawableCacheTest, OverABackdropPaintsTheFillAndTheDrawableInsideTheClip)
{
    const auto drawable = makePattern();
    const juce::Colour backdrop (0xFF23282C);
    ScaledDrawableCache cache;

    const struct
    {
        juce::Image::PixelFormat format;
        float scale;
        juce::Rectangle<float> area;
        juce::RectangleList<int> clip;
    } cases[] {
        { juce::Image::ARGB, 1.0f, { 0.0f, 0.0f, 40.0f, 30.0f }, juce::Rectangle<int> (0, 0, 64, 48) },
        { juce::Image::RGB, 1.0f, { 0.0f, 0.0f, 40.0f, 30.0f }, juce::Rectangle<int> (0, 0, 64, 48) },
        { juce::Image::RGB, 1.0f, { 3.0f, 4.0f, 25.0f, 17.0f }, juce::Rectangle<int> (0, 0, 64, 48) },
        { juce::Image::ARGB, 2.0f, { 3.0f, 4.0f, 25.0f, 17.0f }, juce::Rectangle<int> (0, 0, 64, 48) },
        // A repaint of a few rows here and there, as meters ask for.
        { juce::Image::RGB, 1.0f, { 0.0f, 0.0f, 40.0f, 30.0f }, [] {
              juce::RectangleList<int> rows;
              rows.add ({ 2, 3, 9, 2 });
              rows.add ({ 30, 20, 20, 5 });
              rows.add ({ 12, 28, 3, 9 });
              return rows;
          }() },
        { juce::Image::ARGB, 1.0f, { 0.0f, 0.0f, 40.0f, 30.0f }, juce::Rectangle<int> (45, 35, 10, 10) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("scale ") + juce::String (c.scale) + ", area " + c.area.toString() + ", clip "
                      + c.clip.getBounds().toString());
        const auto paintInto = [&] (const std::function<void (juce::Graphics&)>& draw)
        {
            juce::Image image (c.format, 64, 48, true);
            juce::Graphics g (image);
            g.fillAll (juce::Colours::red);
            g.reduceClipRegion (c.clip);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            draw (g);
            return image;
        };
        const auto direct = paintInto ([&] (juce::Graphics& g)
                                       {
                                           g.setColour (backdrop);
                                           g.fillRect (c.area);
                                           g.setColour (juce::Colours::black);
                                           drawable->drawWithin (g, c.area, juce::RectanglePlacement::stretchToFit, 1.0f);
                                       });
        const auto cached = paintInto ([&] (juce::Graphics& g) { cache.drawOver (g, backdrop, *drawable, c.area); });
        EXPECT_LE (largestChannelDifference (direct, cached), 2);
    }
}

// A window-sized image under a repaint of scattered areas, as the meters, the knobs and the
// display ask for in one frame: drawn piece by piece, it must still be the same picture.
TEST (ScaledDrawableCacheTest, LargeImageUnderAScatteredClip)
{
    const auto drawable = makePattern();
    ScaledDrawableCache plain, over;
    juce::RectangleList<int> scattered;
    for (const auto& r : { juce::Rectangle<int> (2, 3, 20, 5), juce::Rectangle<int> (470, 0, 30, 300),
                           juce::Rectangle<int> (95, 15, 3, 3), juce::Rectangle<int> (191, 31, 2, 2),
                           juce::Rectangle<int> (200, 100, 150, 120), juce::Rectangle<int> (0, 290, 500, 10) })
        scattered.add (r);

    for (const auto scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        const juce::Rectangle<float> area (0.0f, 0.0f, 500.0f / scale, 300.0f / scale);
        const auto paintInto = [&] (const std::function<void (juce::Graphics&)>& draw)
        {
            juce::Image image (juce::Image::ARGB, 500, 300, true);
            juce::Graphics g (image);
            g.fillAll (juce::Colours::red);
            g.reduceClipRegion (scattered);
            g.addTransform (juce::AffineTransform::scale (scale));
            draw (g);
            return image;
        };
        const auto direct = paintInto ([&] (juce::Graphics& g)
                                       { drawable->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f); });
        EXPECT_LE (largestChannelDifference (direct, paintInto ([&] (juce::Graphics& g) { plain.draw (g, *drawable, area); })), 2);

        const auto directOver = paintInto ([&] (juce::Graphics& g)
                                           {
                                               g.fillAll (juce::Colours::white);
                                               drawable->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f);
                                           });
        const auto cachedOver = paintInto ([&] (juce::Graphics& g) { over.drawOver (g, juce::Colours::white, *drawable, area); });
        EXPECT_LE (largestChannelDifference (directOver, cachedOver), 2);
    }
}
} // namespace

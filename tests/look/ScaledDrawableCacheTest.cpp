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

int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                  p.getAlpha() - q.getAlpha() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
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
                { 1.5f, { 2.0f, 2.0f, 30.0f, 20.0f } } };

    for (const auto& [scale, area] : cases)
    {
        const auto direct = paint (scale, [&] (juce::Graphics& g)
                                   { drawable->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f); });
        const auto cached = paint (scale, [&] (juce::Graphics& g) { cache.draw (g, *drawable, area); });
        // Translucent pixels composited in two steps round differently by a level or two.
        EXPECT_LE (largestChannelDifference (direct, cached), 2) << "scale " << scale << ", area " << area.toString();
    }
}
} // namespace

#include "look/ScaledDrawableCache.h"

#include <cmath>

void ScaledDrawableCache::draw (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<float> area)
{
    drawCached (g, drawable, area, {}, false);
}

void ScaledDrawableCache::drawOver (juce::Graphics& g,
                                    juce::Colour backdrop,
                                    const juce::Drawable& drawable,
                                    juce::Rectangle<float> area)
{
    drawCached (g, drawable, area, backdrop.withAlpha (1.0f), true);
}

void ScaledDrawableCache::drawCached (juce::Graphics& g,
                                      const juce::Drawable& drawable,
                                      juce::Rectangle<float> area,
                                      juce::Colour backdrop,
                                      bool opaque)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (scale <= 0.0f)
        return;

    // The image starts on the whole pixel at or left of and above the area's origin and
    // holds the drawable at the origin's fraction, so that it is placed without resampling.
    const auto left = std::floor (area.getX() * scale), top = std::floor (area.getY() * scale);
    const auto offsetX = area.getX() * scale - left, offsetY = area.getY() * scale - top;
    const auto width = (int) std::ceil (offsetX + area.getWidth() * scale - 0.001f);
    const auto height = (int) std::ceil (offsetY + area.getHeight() * scale - 0.001f);
    if (width <= 0 || height <= 0)
        return;

    if (! image.isValid() || source != &drawable || cachedArea != area || cachedScale != scale
        || cachedOpaque != opaque || cachedBackdrop != backdrop)
    {
        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        {
            juce::Graphics cache (image);
            cache.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY())
                                    .scaled (scale)
                                    .translated (offsetX, offsetY));
            drawable.drawWithin (cache, area, juce::RectanglePlacement::stretchToFit, 1.0f);
        }

        if (opaque)
        {
            // Blended onto the backdrop as a context blends it: the same pixels as the two
            // steps drawn one after the other.
            juce::Image composite (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
            juce::Graphics onto (composite);
            onto.fillAll (backdrop);
            onto.drawImageAt (image, 0, 0);
            image = composite;
        }

        source = &drawable;
        cachedArea = area;
        cachedScale = scale;
        cachedOpaque = opaque;
        cachedBackdrop = backdrop;
    }

    // The transform undoes the context's scale, so the image lands on its pixels unscaled.
    const auto placement = juce::AffineTransform::translation (left, top).scaled (1.0f / scale);

    // Another renderer (OpenGL) keeps the image as one texture: drawn whole, it is not
    // handed over again at every frame.
    if (dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()) == nullptr)
    {
        g.drawImageTransformed (image, placement);
        return;
    }

    // In software, only what the clip lets through, in runs of tiles that it touches: the
    // renderer otherwise clips the whole image against every rectangle of its region row by
    // row, though a repaint covers a few small areas of it here and there.
    const auto clip = (g.getClipBounds().toFloat() * scale).getSmallestIntegerContainer();
    const auto shown = clip.translated (-(int) left, -(int) top).getIntersection (image.getBounds());
    const auto drawPart = [&] (juce::Rectangle<int> part)
    {
        g.drawImageTransformed (image.getClippedImage (part),
                                juce::AffineTransform::translation ((float) part.getX(), (float) part.getY())
                                    .followedBy (placement));
    };
    const auto touched = [&] (juce::Rectangle<int> part)
    {
        return g.clipRegionIntersects ((part.translated ((int) left, (int) top).toFloat() / scale).getSmallestIntegerContainer());
    };

    constexpr int tileWidth = 96, tileHeight = 16;
    if (shown.getWidth() <= 2 * tileWidth && shown.getHeight() <= 2 * tileHeight)
    {
        if (! shown.isEmpty())
            drawPart (shown);
        return;
    }

    for (int y = shown.getY(); y < shown.getBottom(); y += tileHeight)
    {
        const auto rows = juce::jmin (tileHeight, shown.getBottom() - y);
        int runStart = -1;
        for (int x = shown.getX(); x < shown.getRight() || runStart >= 0; x += tileWidth)
        {
            const auto end = juce::jmin (x, shown.getRight());
            const auto inClip = x < shown.getRight() && touched ({ x, y, juce::jmin (tileWidth, shown.getRight() - x), rows });
            if (inClip && runStart < 0)
                runStart = x;
            if (! inClip && runStart >= 0)
            {
                drawPart ({ runStart, y, end - runStart, rows });
                runStart = -1;
            }
        }
    }
}

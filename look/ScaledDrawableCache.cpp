#include "look/ScaledDrawableCache.h"

#include <cmath>

void ScaledDrawableCache::draw (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<float> area)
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

    if (! image.isValid() || source != &drawable || cachedArea != area || cachedScale != scale)
    {
        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics cache (image);
        cache.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY())
                                .scaled (scale)
                                .translated (offsetX, offsetY));
        drawable.drawWithin (cache, area, juce::RectanglePlacement::stretchToFit, 1.0f);
        source = &drawable;
        cachedArea = area;
        cachedScale = scale;
    }

    // The transform undoes the context's scale, so the image lands on its pixels unscaled.
    g.drawImageTransformed (image, juce::AffineTransform::translation (left, top).scaled (1.0f / scale));
}

#include "look/ScaledDrawableCache.h"

void ScaledDrawableCache::draw (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<float> area)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto width = juce::roundToInt (area.getWidth() * scale);
    const auto height = juce::roundToInt (area.getHeight() * scale);
    if (width <= 0 || height <= 0 || scale <= 0.0f)
        return;

    if (! image.isValid() || source != &drawable || cachedArea != area || cachedScale != scale)
    {
        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics cache (image);
        cache.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale));
        drawable.drawWithin (cache, area, juce::RectanglePlacement::stretchToFit, 1.0f);
        source = &drawable;
        cachedArea = area;
        cachedScale = scale;
    }

    // The transform undoes the context's scale, so the image lands on its pixels unscaled.
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale).translated (area.getX(), area.getY()));
}

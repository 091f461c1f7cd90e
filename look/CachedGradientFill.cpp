/*
 * Renders a gradient once into an image at physical pixel size, then paints each path by clipping
 * to it and drawing that image. The image is rebuilt when the pixel rectangle, scale or gradient
 * differs from the last call, or after clear() has dropped it.
 */
#include "look/CachedGradientFill.h"

void CachedGradientFill::fillPath (juce::Graphics& g,
                                   const juce::ColourGradient& gradient,
                                   juce::Rectangle<int> area,
                                   const juce::Path& path)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Rounds outwards, so partly covered edge pixels get a place in the image: x from 1 to 12 at
    // scale 1.5 is 1.5 to 18, stored as pixels 1 to 18.
    const auto pixels = (area.toFloat() * scale).getSmallestIntegerContainer();
    if (scale <= 0.0f || pixels.isEmpty() || path.isEmpty())
        return;

    // The path is not part of the key, so a changing path over a fixed area reuses the image.
    if (! image.isValid() || cachedPixels != pixels || cachedScale != scale || ! (cachedGradient == gradient))
    {
        const auto opaque = gradient.isOpaque();
        image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB,
                             pixels.getWidth(),
                             pixels.getHeight(),
                             ! opaque,
                             juce::SoftwareImageType());
        juce::Graphics painter (image);
        // Scale comes first, then the shift in pixels: at scale 2 an area starting at x = 10 maps
        // to 20 - 20 = 0, the image's left edge.
        painter.addTransform (juce::AffineTransform::scale (scale).translated ((float) -pixels.getX(), (float) -pixels.getY()));
        painter.setGradientFill (gradient);
        painter.fillRect (area);
        cachedGradient = gradient;
        cachedPixels = pixels;
        cachedScale = scale;
    }

    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (path);
    // The transform undoes the context's scale, so the image lands on its pixels unscaled.
    g.drawImageTransformed (image,
                            juce::AffineTransform::translation ((float) pixels.getX(), (float) pixels.getY())
                                .scaled (1.0f / scale));
}

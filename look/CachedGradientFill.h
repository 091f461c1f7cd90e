#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A gradient over an area, kept as an image at the pixel scale of the context it was last
// drawn into. Filling a path with it copies the image where the path covers whole pixels,
// in place of working out and blending the gradient's colour pixel by pixel: for an opaque
// gradient, whole rows at a time. Used from paint calls only.
class CachedGradientFill
{
public:
    CachedGradientFill() = default;

    // What g.setGradientFill (gradient) and g.fillPath (path) draw, for a path inside the
    // area, while the context's own origin falls on whole pixels.
    void fillPath (juce::Graphics& g,
                   const juce::ColourGradient& gradient,
                   juce::Rectangle<int> area,
                   const juce::Path& path);

    // Frees the image, say while nothing shows it.
    void clear() noexcept { image = {}; }

private:
    juce::Image image;
    juce::ColourGradient cachedGradient;
    juce::Rectangle<int> cachedPixels;
    float cachedScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CachedGradientFill)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One drawable stretched to an area, kept as an image at the pixel scale of the context
// it was last drawn into: scaling a large image is most of the cost of a repaint, and only
// a new area or scale changes the result. Used from paint calls only.
class ScaledDrawableCache
{
public:
    ScaledDrawableCache() = default;

    // What drawable.drawWithin (g, area, stretchToFit, 1.0f) draws, while the area's origin
    // falls on whole pixels: translucent pixels, composited in two steps, may round a level
    // or two apart.
    void draw (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<float> area);

    // Frees the image, say while nothing shows it.
    void clear() noexcept { image = {}; }

private:
    juce::Image image;
    const juce::Drawable* source = nullptr;
    juce::Rectangle<float> cachedArea;
    float cachedScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaledDrawableCache)
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One drawable stretched to an area, kept as an image at the pixel scale of the context
// it was last drawn into: scaling a large image is most of the cost of a repaint, and only
// a new area or scale changes the result. Only the part inside the context's clip is
// drawn. Used from paint calls only.
class ScaledDrawableCache
{
public:
    ScaledDrawableCache() = default;

    // What drawable.drawWithin (g, area, stretchToFit, 1.0f) draws, while the context's own
    // origin falls on whole pixels: translucent pixels, composited in two steps, may round a
    // level or two apart.
    void draw (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<float> area);

    // What filling the area with an opaque backdrop and then draw() give, for an area on
    // whole pixels, kept as one opaque image: the context copies its rows instead of
    // blending every pixel.
    void drawOver (juce::Graphics& g, juce::Colour backdrop, const juce::Drawable& drawable, juce::Rectangle<float> area);

    // Frees the image, say while nothing shows it.
    void clear() noexcept { image = {}; }

private:
    void drawCached (juce::Graphics& g,
                     const juce::Drawable& drawable,
                     juce::Rectangle<float> area,
                     juce::Colour backdrop,
                     bool opaque);

    juce::Image image;
    const juce::Drawable* source = nullptr;
    juce::Rectangle<float> cachedArea;
    float cachedScale = 0.0f;
    bool cachedOpaque = false;
    juce::Colour cachedBackdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaledDrawableCache)
};

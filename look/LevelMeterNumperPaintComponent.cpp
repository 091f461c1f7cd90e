/*
 * Draws one scale as either ticks or numbers from a single geometry. Font height sets the spacing
 * in both modes, so two scales of equal size place their marks at the same heights, whichever mode
 * each is in.
 */
#include "look/LevelMeterNumperPaintComponent.h"

#include "look/LookResources.h"

#include <algorithm>

LevelMeterNumperPaintComponent::LevelMeterNumperPaintComponent()
    : markColour (LookResources::get().textColour),
      widestTextLength (juce::String ((double) range.start, 0).length())
{
}

LevelMeterNumperPaintComponent::~LevelMeterNumperPaintComponent() = default;

// The smaller of a height limit and a width limit. At 20 x 400 with the three characters of "-36",
// the height allows 16 and the width 17.4 / 1.65, about 10.5, so the width decides.
float LevelMeterNumperPaintComponent::getFontHeight() const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    return std::min (0.04f * h, 0.87f * w / ((float) widestTextLength * fontScale));
}

juce::Rectangle<float> LevelMeterNumperPaintComponent::getMarkArea (int index) const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Cut to whole pixels before spacing the marks. With a height of 400 and a font of 10.5 it is
    // 10, the spacing is 65, and the centres run from 5 to 395, so the first and last numbers just
    // stay inside.
    const auto fontH = (float) (int) getFontHeight();

    const auto spacing = (h - fontH) / (float) steps;
    const auto markWidth = w * (showNumbers ? 0.25f : 0.35f);
    const auto tickHeight = 0.005f * h;
    const auto centreY = (float) index * spacing + fontH / 2.0f;

    if (showNumbers)
        return { (float) (int) (markWidth + tickHeight),
                 (float) (int) (centreY - fontH / 2.0f),
                 (float) (int) (0.87f * w),
                 fontH };

    const auto tickX = tickAtLeft ? 0.0f : w - markWidth;
    return { tickX, centreY - tickHeight / 2.0f, markWidth, tickHeight };
}

juce::String LevelMeterNumperPaintComponent::getMarkText (int index)
{
    // The labels are fixed; the range only sets the text that the font is fitted to.
    return juce::String (-6 * index);
}

void LevelMeterNumperPaintComponent::paint (juce::Graphics& g)
{
    g.setColour (markColour);

    if (! showNumbers)
    {
        for (int i = 0; i < numMarks; ++i)
            g.fillRect (getMarkArea (i));
        return;
    }

    auto font = LookResources::get().boldFont;
    font.setHeight (getFontHeight());
    g.setFont (font);

    for (int i = 0; i < numMarks; ++i)
        g.drawText (getMarkText (i), getMarkArea (i).toNearestInt(), juce::Justification::centredLeft, false);
}

void LevelMeterNumperPaintComponent::resized() {}

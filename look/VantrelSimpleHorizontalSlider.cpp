/*
 * Turns the height of a press or drag into a normalised parameter value and draws it as a bar. The
 * mouse handlers pass through write, which updates the drawn value, the callback and the parameter
 * together, except for the double-click, which sets the parameter directly. Changes made elsewhere
 * arrive through the attachment, which repaints.
 */
#include "look/VantrelSimpleHorizontalSlider.h"
#include "look/ShownValueAttachment.h"

#include <cmath>

namespace
{
// The bar's left edge in paint, 0.1 of the width, is half of what this leaves over; change both
// together to keep the bar centred.
constexpr float barWidthFraction = 0.8f;
constexpr float cornerSize = 5.0f;
} // namespace

VantrelSimpleHorizontalSlider::VantrelSimpleHorizontalSlider (juce::RangedAudioParameter* parameterToUse,
                                                              const juce::Colour& colour,
                                                              const juce::Drawable* trackImage,
                                                              std::function<void (float)> valueChangeCallback,
                                                              std::function<void (float)> mouseUpCallback)
    : onValueChange (std::move (valueChangeCallback)),
      onMouseUp (std::move (mouseUpCallback)),
      image (trackImage),
      barColour (colour),
      parameter (parameterToUse),
      attachment (makeShownValueAttachment (*parameterToUse, value, [this] { repaint(); }))
{
    attachment.sendInitialUpdate();
}

VantrelSimpleHorizontalSlider::~VantrelSimpleHorizontalSlider() = default;

void VantrelSimpleHorizontalSlider::write (float normalised)
{
    value = normalised;
    // Runs before the parameter is set, so a callback that reads the parameter still sees the old
    // value.
    if (onValueChange != nullptr)
        onValueChange (parameter->convertFrom0to1 (normalised));
    parameter->setValueNotifyingHost (normalised);
    repaint();
}

void VantrelSimpleHorizontalSlider::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled() || getHeight() <= 0)
        return;

    press.begin();
    const auto y = std::round (event.position.y);
    // The top is 1 and the bottom 0: a press at y 50 in a height of 200 gives 0.75.
    write (juce::jlimit (0.0f, 1.0f, 1.0f - y / (float) getHeight()));
}

void VantrelSimpleHorizontalSlider::mouseDrag (const juce::MouseEvent& event)
{
    // A press refused in mouseDown never began, so its drag writes nothing.
    if (! isEnabled() || ! press.isHeld())
        return;

    const auto y = juce::jlimit (0, getHeight(), event.y);
    write (1.0f - (float) y / (float) getHeight());
}

void VantrelSimpleHorizontalSlider::mouseUp (const juce::MouseEvent&)
{
    // No enabled check here: a bar disabled while held must still end its press.
    press.end (onMouseUp);
}

void VantrelSimpleHorizontalSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    // JUCE calls this after the second release, so the middle replaces what the two presses wrote.
    value = defaultValue;
    parameter->setValueNotifyingHost (defaultValue);
    repaint();
}

void VantrelSimpleHorizontalSlider::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (image != nullptr)
        image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);

    const auto side = barWidthFraction * w;
    const auto travel = h - side;
    // At 0.5 the bar is a centred square. For 100 by 200, side is 80 and travel 120, so it spans
    // 60 to 140. At 0.75 it spans 30 to 140, at 0.25 it spans 60 to 170.
    auto y = travel / 2.0f;
    auto height = side;

    if (value > 0.5f)
    {
        y = (1.0f - value) * travel;
        height = (side + h) / 2.0f - (1.0f - value) * travel;
    }
    else if (value < 0.5f)
    {
        height = side + (0.5f - value) * travel;
    }

    g.setColour (barColour);
    g.fillRoundedRectangle (0.1f * w, y, side, height, cornerSize);
}

void VantrelSimpleHorizontalSlider::resized() {}

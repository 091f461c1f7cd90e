#include "look/RoundedValueChanger.h"

#include <cmath>

namespace
{
constexpr float pixelsPerRange = 100.0f;
constexpr float angleBelowZero = 0.34906587f; // 20 degrees
constexpr float triangleFraction = 0.28f;
constexpr float twoMinusRootThree = 0.26794919f;
constexpr float outlineThickness = 2.0f;

float toPercent (float normalised) noexcept
{
    return std::round (normalised * 100.0f);
}
} // namespace

RoundedValueChanger::RoundedValueChanger (juce::RangedAudioParameter* parameterToUse,
                                          std::function<void (float)> valueChangeCallback,
                                          std::function<void (float)> mouseUpCallback)
    : onValueChange (std::move (valueChangeCallback)),
      onMouseUp (std::move (mouseUpCallback)),
      parameter (parameterToUse),
      attachment (*parameterToUse, [] (float) {}, nullptr)
{
}

RoundedValueChanger::~RoundedValueChanger() = default;

void RoundedValueChanger::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;

    press.begin();
    lastScreenY = (float) event.getScreenY();

    const auto value = parameter->getValue();
    if (onValueChange != nullptr)
        onValueChange (toPercent (value));

    // A press re-sends the unchanged value, so the host sees the gesture touch the parameter.
    parameter->setValueNotifyingHost (value);
}

void RoundedValueChanger::mouseDrag (const juce::MouseEvent& event)
{
    if (! isEnabled() || ! press.isHeld())
        return;

    const auto screenY = (float) event.getScreenY();
    const auto delta = screenY - lastScreenY;
    lastScreenY = screenY;

    const auto value = parameter->getNormalisableRange().snapToLegalValue (parameter->getValue() - delta / pixelsPerRange);
    if (onValueChange != nullptr)
        onValueChange (toPercent (value));

    parameter->setValueNotifyingHost (value);
}

void RoundedValueChanger::mouseUp (const juce::MouseEvent&)
{
    press.end (onMouseUp);
}

void RoundedValueChanger::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.addTransform (juce::AffineTransform::rotation (angle + rotationOffset, w / 2.0f, h / 2.0f));

    const auto s = triangleFraction * w;
    const auto m = (w - s) / 2.0f;
    juce::Path triangle;
    triangle.startNewSubPath (m, m);
    triangle.lineTo (m + twoMinusRootThree * s, m + s);
    triangle.lineTo (m + s, m + twoMinusRootThree * s);
    triangle.closeSubPath();

    const auto enabled = isEnabled();
    g.setColour (enabled ? fillColour : disabledColour);
    g.fillPath (triangle);
    g.setColour (enabled ? outlineColour : disabledColour);
    g.strokePath (triangle,
                  juce::PathStrokeType (outlineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void RoundedValueChanger::resized() {}

void RoundedValueChanger::setAngleForValue (float v) noexcept
{
    angle = v * angleRange - (1.0f - v) * angleBelowZero;
}

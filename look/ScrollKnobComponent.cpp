#include "look/ScrollKnobComponent.h"

#include <cmath>

ScrollKnobComponent::ScrollKnobComponent (juce::Drawable* image,
                                          juce::RangedAudioParameter& parameterToControl,
                                          float defaultNormalisedValue,
                                          float rangeDegrees)
    : knobImage (image),
      parameter (parameterToControl),
      attachment (parameterToControl, [this] (float) { parameterChanged(); }, nullptr),
      defaultValue (defaultNormalisedValue),
      rangeRadians (rangeDegrees / 180.0f * 3.1415927f),
      zeroAngle (rangeRadians * -1.0f * 0.5f)
{
    angle = parameter.getValue() * rangeRadians;
    updateRotation();
}

ScrollKnobComponent::~ScrollKnobComponent()
{
    if (isDragging)
        attachment.endGesture();
}

void ScrollKnobComponent::setKnobImage (juce::Drawable* image)
{
    knobImage = image;
    updateRotation();
}

void ScrollKnobComponent::updateRotation()
{
    const auto rotation = zeroAngle + angle;
    if (knobImage != nullptr)
        knobImage->setTransform (juce::AffineTransform::rotation (rotation,
                                                                  (float) knobImage->getWidth() * 0.5f,
                                                                  (float) knobImage->getHeight() * 0.5f));

    // An automatic mode writes its parameter every block, mostly with the value it had:
    // only another turn or another image is worth a repaint.
    if (rotation == shownRotation && knobImage == shownImage)
        return;

    shownRotation = rotation;
    shownImage = knobImage;
    repaint();
}

void ScrollKnobComponent::writeAngle()
{
    // Straight to the parameter, so a drag held past an end keeps writing that end.
    parameter.setValueNotifyingHost (angle / rangeRadians);
}

void ScrollKnobComponent::rotateBy (float deltaRadians)
{
    angle = juce::jlimit (0.0f, rangeRadians, angle + deltaRadians);
    writeAngle();
    updateRotation();
}

void ScrollKnobComponent::parameterChanged()
{
    // Also the echo of the knob's own writes: the drag alone decides the angle meanwhile.
    if (isDragging)
        return;

    angle = parameter.getValue() * rangeRadians;
    updateRotation();
}

void ScrollKnobComponent::mouseDown (const juce::MouseEvent& event)
{
    if (! isActive())
        return;

    // A press arriving while one is still held (a second touch) must not open a second gesture.
    if (! isDragging)
        attachment.beginGesture();
    isDragging = true;
    lastMouseY = event.position.y;

    const auto buttons = juce::ModifierKeys::currentModifiers;
    if (buttons.isRightButtonDown())
        sensitivity = rightButtonSensitivity;
    else if (buttons.isLeftButtonDown())
        sensitivity = leftButtonSensitivity;

    if (event.getNumberOfClicks() == 2)
    {
        angle = rangeRadians * defaultValue;
        writeAngle();
        updateRotation();
    }
}

void ScrollKnobComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (! isActive() || ! isDragging)
        return;

    const auto y = event.position.y;
    if (y < lastMouseY)
        rotateBy (std::abs (y - lastMouseY) * sensitivity);
    else if (y > lastMouseY)
        rotateBy (-std::abs (y - lastMouseY) * sensitivity);
    lastMouseY = y;
}

// Ends the gesture even when the knob went inactive since the press.
void ScrollKnobComponent::mouseUp (const juce::MouseEvent&)
{
    if (! isDragging)
        return;

    attachment.endGesture();
    isDragging = false;
}

void ScrollKnobComponent::paint (juce::Graphics& g)
{
    if (knobImage != nullptr)
        knobImage->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination, 1.0f);
}

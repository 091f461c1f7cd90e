/*
 * Turns presses and horizontal drags into writes of 0 or 1 to one parameter, and draws the rail
 * and handle from isOn. The mouse handlers never set isOn: they write through the attachment,
 * whose callback updates it and repaints. The fields reset in mouseDown() describe one press and
 * let mouseUp() tell a click from a drag that has already switched.
 */
#include "look/SwapClickComponent.h"

#include <utility>

SwapClickComponent::SwapClickComponent (juce::RangedAudioParameter& switchParameter)
    : parameter (switchParameter),
      isOn (switchParameter.getValue() != 0.0f)
{
    attachment = std::make_unique<juce::ParameterAttachment> (parameter, [this] (float value)
    {
        isOn = value != 0.0f;
        repaint();
    });
}

void SwapClickComponent::setRailImage (const juce::Drawable* image)
{
    railImage = image;
    repaint();
}

void SwapClickComponent::setHandleImage (const juce::Drawable* image)
{
    handleImage = image;
    repaint();
}

void SwapClickComponent::write (float value)
{
    // A click or a drag step is one plain write, no gesture; the attachment moves the handle.
    attachment->setValueAsPartOfGesture (value);
}

void SwapClickComponent::mouseDown (const juce::MouseEvent& event)
{
    pressed = true;
    switchedByDrag = false;
    dragDistance = 0;
    lastDragX = event.getEventRelativeTo (this).x;
}

void SwapClickComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (! pressed)
        return;

    const auto x = event.getEventRelativeTo (this).x;
    // Steps add up with their sign: moves of +3 and +2 reach 5 and switch on. The count restarts
    // after a switch, so going back needs 5 px from that point, not from the press.
    dragDistance += x - lastDragX;

    if (dragDistance >= switchDistance)
    {
        write (1.0f);
        switchedByDrag = true;
        dragDistance = 0;
    }
    else if (dragDistance <= -switchDistance)
    {
        write (0.0f);
        switchedByDrag = true;
        dragDistance = 0;
    }

    lastDragX = x;
}

void SwapClickComponent::mouseUp (const juce::MouseEvent&)
{
    // The framework hands a release to whatever lies under the pointer when the component
    // that had the press is gone.
    if (! std::exchange (pressed, false))
        return;

    if (! switchedByDrag)
        write (isOn ? 0.0f : 1.0f);
}

void SwapClickComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (railImage != nullptr)
        railImage->drawWithin (g, { 0.0f, 0.0f, w, h }, juce::RectanglePlacement::stretchToFit, 1.0f);

    if (handleImage != nullptr)
    {
        // The handle takes 40% of the width: at 50 px it covers 30 to 50 when on and 0 to 20 when
        // off.
        const auto area = isOn ? juce::Rectangle<float> (w * 0.6f, 0.0f, w * 0.4f, h)
                               : juce::Rectangle<float> (0.0f, 0.0f, w * 0.4f, h);
        handleImage->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f);
    }
}

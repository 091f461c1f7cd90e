/*
 * Turns the vertical place of a cap inside its parent into a normalised parameter value, and back.
 * Dragging moves the cap first and then writes the value read from its new place; a change from
 * elsewhere enters through the attachment, which updates the stored value and calls placeCap().
 * Resizing or reparenting recomputes the place from that value and writes nothing to the
 * parameter.
 */
#include "look/SliderValueSetterComponent.h"
#include "look/ShownValueAttachment.h"

#include <cmath>

SliderValueSetterComponent::SliderValueSetterComponent (juce::RangedAudioParameter* parameterToUse,
                                                        const juce::Drawable* capImage)
    : parameter (parameterToUse),
      image (capImage),
      attachment (makeShownValueAttachment (*parameterToUse, value, [this] { placeCap(); }))
{
    attachment.sendInitialUpdate();
}

SliderValueSetterComponent::~SliderValueSetterComponent() = default;

int SliderValueSetterComponent::travel() const noexcept
{
    const auto* parent = getParentComponent();
    return parent != nullptr ? std::max (0, parent->getHeight() - getHeight()) : 0;
}

float SliderValueSetterComponent::valueAt (int top) const noexcept
{
    const auto range = travel();
    // With a parent 200 px high and a cap of 20 the travel is 180, so top 45 gives 0.25. No travel
    // gives 0, which also avoids dividing by zero.
    return range > 0 ? juce::jlimit (0.0f, 1.0f, (float) top / (float) range) : 0.0f;
}

void SliderValueSetterComponent::placeCap()
{
    if (getParentComponent() != nullptr)
        setTopLeftPosition (getX(), juce::roundToInt (value * (float) travel()));
}

// The travel changes with the cap's and the parent's heights; the value stays.
void SliderValueSetterComponent::resized() { placeCap(); }
void SliderValueSetterComponent::parentSizeChanged() { placeCap(); }
void SliderValueSetterComponent::parentHierarchyChanged() { placeCap(); }

void SliderValueSetterComponent::write (float normalised)
{
    // Stored before the host is told: when the parameter reports the same number back, the
    // attachment's callback leaves the cap where the mouse put it.
    value = normalised;
    parameter->setValueNotifyingHost (normalised);
}

void SliderValueSetterComponent::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled() || getParentComponent() == nullptr)
        return;

    press.begin();
    grabY = event.position.y;
}

void SliderValueSetterComponent::mouseDrag (const juce::MouseEvent& event)
{
    auto* parent = getParentComponent();
    if (! isEnabled() || ! press.isHeld() || parent == nullptr)
        return;

    // In the parent's coordinates: the cap moves under the mouse while it is dragged.
    const auto mouseY = event.getEventRelativeTo (parent).position.y;
    if (! std::isfinite (mouseY))
        return;

    // The float is limited before rounding because a huge one would not fit an int.
    const auto top = juce::jlimit (0, travel(), juce::roundToInt (juce::jlimit (-1.0e6f, 1.0e6f, mouseY - grabY)));
    setTopLeftPosition (getX(), top);
    write (valueAt (top));
}

void SliderValueSetterComponent::mouseUp (const juce::MouseEvent&) { press.end ({}); }

void SliderValueSetterComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    write (parameter->getDefaultValue());
    // write() has already stored the value, so the attachment may see no change; the cap is moved
    // here.
    placeCap();
}

void SliderValueSetterComponent::paint (juce::Graphics& g)
{
    if (image != nullptr)
        image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

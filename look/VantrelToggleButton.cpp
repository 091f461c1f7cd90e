#include "look/VantrelToggleButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "look/LookResources.h"

VantrelToggleButton::VantrelToggleButton (const juce::String& text, std::function<void()> clickAction)
    : onClick (std::move (clickAction)),
      onTextColour (LookResources::get().textColour),
      offTextColour (LookResources::get().textColour.brighter (0.8f).withAlpha (0.3f))
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (LookResources::get().semiBoldFont);
    // Presses on the text are presses on the toggle.
    label.addMouseListener (this, true);
    addAndMakeVisible (label);
}

VantrelToggleButton::~VantrelToggleButton()
{
    label.removeMouseListener (this);
}

void VantrelToggleButton::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.repaint();
}

void VantrelToggleButton::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    mouseIsDown = true;
    stateSetSincePress = false;
    isOn = ! isOn;
    repaint();
}

void VantrelToggleButton::mouseUp (const juce::MouseEvent&)
{
    // Only the release of a press that was taken counts, wherever the pointer is let go.
    if (! mouseIsDown)
        return;

    if (! isEnabled())
    {
        // Disabled while held down: no click, so the press's flip is taken back, unless the
        // owner has since shown its parameter's state (a preset that also switched the mode).
        if (! stateSetSincePress)
            isOn = ! isOn;
    }
    else if (onClick)
    {
        onClick(); // still held down while the action runs
    }

    mouseIsDown = false;
    repaint();
}

void VantrelToggleButton::paint (juce::Graphics& g)
{
    const auto* image = isOn ? onImage : offImage;
    if (image == nullptr)
        return;

    label.setColour (juce::Label::textColourId, isOn ? onTextColour : offTextColour);
    image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void VantrelToggleButton::resized()
{
    label.setFont (LookResources::get().boldFont.withHeight ((float) getHeight() * fontHeightFactor));
    label.setBounds (getLocalBounds());
}

void VantrelToggleButton::showParameterValue (float value)
{
    const auto changed = isOn != (value != 0.0f);
    setToggleState (value != 0.0f);
    if (changed)
        repaint();
}

void VantrelToggleButton::invert (juce::RangedAudioParameter& parameter)
{
    parameter.setValueNotifyingHost (parameter.getValue() == 0.0f ? 1.0f : 0.0f);
}

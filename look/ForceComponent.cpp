/*
 * Builds a strip for one force parameter and keeps it in step with two parameters through
 * attachments. The force attachment lights the matching scale number; the auto attachment colours
 * and enables the strip or dims and disables it. A click on a number only writes the force
 * parameter, so its highlight comes back through the attachment. Both callbacks share
 * shownAutoMode, which is empty until the first auto update.
 */
#include "look/ForceComponent.h"

#include "look/LookResources.h"
#include "look/VantrelClickableLabelComponent.h"

#include <utility>

// Both parameter pointers are dereferenced here and must not be null; only the readout may be. The
// slider and scaleAttachment have to exist before the auto attachment sends its first update,
// because autoModeChanged uses both.
ForceComponent::ForceComponent (juce::RangedAudioParameter* forceParameterToUse,
                                const juce::Colour& knobColour,
                                juce::RangedAudioParameter* autoParameter,
                                VantrelClickableLabelComponent* readout)
    : colour (knobColour),
      forceRange (forceParameterToUse->getNormalisableRange()),
      forceParameter (forceParameterToUse),
      valueReadout (readout)
{
    caption.setText ("FORCE", juce::dontSendNotification);
    caption.setColour (juce::Label::textColourId, dimColour);
    caption.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (caption);

    slider = std::make_unique<VantrelSimpleHorizontalSlider> (
        forceParameter,
        colour,
        LookResources::get().force_bar_png.get(),
        [this] (float force)
        {
            if (valueReadout != nullptr)
                valueReadout->showTemporaryText (juce::String (force, 1) + " dB");
        },
        [this] (float)
        {
            if (valueReadout != nullptr)
                valueReadout->showParameterValue();
        });
    addAndMakeVisible (*slider);

    setupScaleLabel (endLabel, juce::String (forceRange.end, 0));
    setupScaleLabel (zeroLabel, "0");
    setupScaleLabel (startLabel, juce::String (forceRange.start, 0));

    scaleAttachment = std::make_unique<juce::ParameterAttachment> (
        *forceParameter, [this] (float force) { scaleChanged (force); }, nullptr);
    scaleAttachment->sendInitialUpdate();

    // The labels are child components, so their presses reach the strip only through a listener;
    // eventComponent then tells which number was hit.
    for (auto* label : { &startLabel, &zeroLabel, &endLabel })
        label->addMouseListener (this, false);

    autoAttachment = std::make_unique<juce::ParameterAttachment> (
        *autoParameter, [this] (float value) { autoModeChanged (value); }, nullptr);
    // shownAutoMode is still empty here, so this first call passes the early return even when the
    // mode is off.
    autoAttachment->sendInitialUpdate();
}

ForceComponent::~ForceComponent()
{
    for (auto* label : { &startLabel, &zeroLabel, &endLabel })
        label->removeMouseListener (this);
}

void ForceComponent::setupScaleLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, dimColour);
    label.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (label);
}

// Lights a number only on an exact match, so a force between the marks leaves all three dim. Zero
// is tested first and wins if the range also starts or ends there.
void ForceComponent::scaleChanged (float force)
{
    const auto lit = [this, force] (const juce::Label& label)
    {
        if (force == 0.0f)
            return &label == &zeroLabel;
        if (force == forceRange.start)
            return &label == &startLabel;
        if (force == forceRange.end)
            return &label == &endLabel;
        return false;
    };

    // While the mode is off the whole strip stays dim, whatever the force moves to.
    const auto modeOn = shownAutoMode.value_or (false);
    for (auto* label : { &zeroLabel, &endLabel, &startLabel })
        label->setColour (juce::Label::textColourId, modeOn && lit (*label) ? colour : dimColour);
}

void ForceComponent::autoModeChanged (float value)
{
    const auto on = value != 0.0f;
    if (shownAutoMode == on)
        return;

    // Stored before the update below, since scaleChanged reads it to decide whether a number may
    // light.
    shownAutoMode = on;
    slider->setBarColour (on ? colour : dimColour);
    slider->repaint();

    if (on)
        scaleAttachment->sendInitialUpdate();
    else
        for (auto* label : { &zeroLabel, &endLabel, &startLabel })
            label->setColour (juce::Label::textColourId, dimColour);

    setEnabled (on);
    slider->setEnabled (on);
}

void ForceComponent::mouseDown (const juce::MouseEvent& event)
{
    pressedComponent = event.eventComponent;
}

void ForceComponent::mouseUp (const juce::MouseEvent& event)
{
    // A release whose press began elsewhere (on a window closed meanwhile) is no click.
    if (std::exchange (pressedComponent, nullptr) != event.eventComponent || ! isEnabled())
        return;

    // Positions in the normalised range: 0.5 is a force of 0 only if the range maps its middle to
    // zero, as a linear -12 to 12 does.
    float normalised;
    if (event.eventComponent == &endLabel)
        normalised = 1.0f;
    else if (event.eventComponent == &zeroLabel)
        normalised = 0.5f;
    else if (event.eventComponent == &startLabel)
        normalised = 0.0f;
    else
        return;

    forceParameter->setValueNotifyingHost (normalised);
}

void ForceComponent::paint (juce::Graphics&) {}

void ForceComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto& font = LookResources::get().boldFont;

    caption.setFont (font.withHeight (w / 2.0f * captionFontScale));
    // The bounds below are those before the turn about the strip's centre. At 40 x 200 they are
    // (-80, 80, 94, 30), which lands at x 0 to 30, y 106 to 200: the lower left.
    caption.setTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, w / 2.0f, h / 2.0f));
    caption.setBounds ((int) (w / 2.0f - h / 2.0f), (int) (h / 2.0f - w / 2.0f), (int) (h * 0.47f), (int) (w / 2.0f * 1.5f));

    const auto numberFont = font.withHeight (w / 2.0f);
    const auto numberHeight = (int) (w / 2.0f);
    endLabel.setFont (numberFont);
    endLabel.setBounds (0, 0, (int) w, numberHeight);

    zeroLabel.setFont (numberFont);
    // Shifted left by 0.3 of the width because this number shares its rows with the bar; the other
    // two sit above and below it.
    zeroLabel.setBounds ((int) (-(double) w / 2.0 * 0.6), (int) ((h - w / 2.0f) * 0.5f), (int) w, numberHeight);

    startLabel.setFont (numberFont);
    startLabel.setBounds (0, (int) (h - w / 2.0f), (int) w, numberHeight);

    slider->setBounds ((int) (w / 2.0f * 1.25f), (int) (w / 2.0f), (int) (w / 2.0f * 0.5f), (int) (h - w));
}

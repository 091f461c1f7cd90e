/*
 * Sets the input gain knob and the preamp switch on a plate that fills the component. Both
 * controls are bound to their parameters when they are built; after that the class only paints the
 * plate and places them.
 */
#include "editor/InGainComponent.h"

#include "editor/GainSectionParts.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "look/LookResources.h"

InGainComponent::InGainComponent (VantrelCompressorAudioProcessor& processor)
    : plate (LookResources::get().bal_jobb_sarok_bg_png.get())
{
    const auto& parameters = processor.getParameterList();

    knobImage = makeGainKnobImage();
    knob = makeGainKnob (knobImage.get(), *parameters[InputGain], 297.0f);
    addAndMakeVisible (*knob);

    preampSwitch = makeGainSwitch ("Preamp", *parameters[Preamp]);
    addAndMakeVisible (*preampSwitch);
}

InGainComponent::~InGainComponent() = default;

void InGainComponent::paint (juce::Graphics& g)
{
    if (plate != nullptr)
        plate->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void InGainComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The knob's square can reach down over the switch, which is added later and so lies in front.
    knob->setBounds (getGainKnobBounds (w, h));
    preampSwitch->setBounds (0, (int) (h * 0.585f), (int) w, (int) (h * 0.3f));
}

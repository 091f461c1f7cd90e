/*
 * Builds the output gain controls from shared factory functions and binds each one to a parameter
 * of the processor. The makeup toggle works in a loop: a click writes the parameter, and the
 * attachment brings the new value back to light the toggle. Layout is in fractions of the
 * component's size.
 */
#include "editor/OutGainComponent.h"

#include "editor/GainSectionParts.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "look/LookResources.h"

OutGainComponent::OutGainComponent (VantrelCompressorAudioProcessor& processor)
    : makeupParameter (*processor.getParameterList()[AutoMakeup]),
      plate (LookResources::get().bal_jobb_sarok_bg_png.get())
{
    const auto& parameters = processor.getParameterList();
    const auto& look = LookResources::get();

    // The knob gets a raw pointer to this image, so the image is made first and must outlive it.
    knobImage = makeGainKnobImage();
    knob = makeGainKnob (knobImage.get(), *parameters[OutputGain], 280.5f);
    addAndMakeVisible (*knob);

    limiterSwitch = makeGainSwitch ("Limiter", *parameters[Limiter]);
    addAndMakeVisible (*limiterSwitch);

    // A click inverts the parameter's own value, whatever the toggle showed; no gesture.
    makeupToggle = std::make_unique<VantrelToggleButton> ("Auto Makeup", [this] { VantrelToggleButton::invert (makeupParameter); });
    makeupToggle->setOffImage (look.automakeup_png.get());
    makeupToggle->setOnImage (look.automakeup_clickon_png.get());

    // The lit state follows the parameter, so that automation, a preset or a state restore
    // shows at once.
    makeupAttachment = std::make_unique<juce::ParameterAttachment> (
        makeupParameter, [this] (float value) { makeupToggle->showParameterValue (value); }, nullptr);
    // The attachment reports only later changes, so the starting state is read here.
    makeupToggle->setToggleState (makeupParameter.getValue() != 0.0f);
    addAndMakeVisible (*makeupToggle);
}

OutGainComponent::~OutGainComponent() = default;

void OutGainComponent::paint (juce::Graphics& g)
{
    if (plate != nullptr)
        plate->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void OutGainComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    knob->setBounds (getGainKnobBounds (w, h));
    // The toggle spans 0.55 to 0.67 of the height and the switch starts at 0.68, so the two never
    // overlap.
    makeupToggle->setBounds ((int) (w * 0.25f), (int) (h * 0.55f), (int) (w * 0.5f), (int) (h * 0.12f));
    limiterSwitch->setBounds (0, (int) (h * 0.68f), (int) w, (int) (h * 0.3f));
}

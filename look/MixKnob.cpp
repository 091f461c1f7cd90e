#include "look/MixKnob.h"

#include "look/LookResources.h"

MixKnob::MixKnob (juce::Drawable* knobImage, juce::RangedAudioParameter& mixParameter, juce::RangedAudioParameter& bypass)
    : CaptionedScrollCnob (knobImage, mixParameter, 0.0f, 280.5f),
      bypassParameter (bypass)
{
    const auto& look = LookResources::get();

    setName ("Mix");
    valueArc->setStartDegrees (217.0f);
    valueArc->setSweepDegrees (296.0f);
    valueArc->setRadiusFraction (0.9f);
    valueArc->setThicknessFraction (0.05f);
    arcYFactor = 1.1f;
    imageWidthFactor = 0.62f;
    imageYFactor = 0.215f;
    bodyImage = look.knob_base_png.get();

    bypassToggle = std::make_unique<VantrelToggleButton> ("BYPASS", [this] { VantrelToggleButton::invert (bypassParameter); });
    bypassToggle->setOffImage (look.auto_button_png.get());
    bypassToggle->setOnImage (look.auto_button_clickon_png.get());
    // Automation, a preset or a state restore shows at once, and the next click inverts the real value.
    bypassAttachment = std::make_unique<juce::ParameterAttachment> (
        bypassParameter, [this] (float value) { bypassToggle->showParameterValue (value); }, nullptr);
    bypassToggle->setToggleState (bypassParameter.getValue() != 0.0f);
    addAndMakeVisible (*bypassToggle);
}

MixKnob::~MixKnob() = default;

void MixKnob::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    const auto arcSide = (float) (w * 0.5);
    valueArc->setBounds ((int) ((w - arcSide) * 0.5f), (int) (float) (h * 0.3), (int) arcSide, (int) arcSide);

    const auto knobSide = w * 0.25f;
    knob->setBounds ((int) ((w - knobSide) * 0.5f),
                     (int) (h * 0.25 + w * 0.3 - knobSide * 0.5),
                     (int) knobSide,
                     (int) knobSide);

    bypassToggle->setBounds ((int) ((w - w * 0.31f) * 0.5f), 0, (int) (w * 0.31f), (int) (h * 0.13f));
}

juce::Rectangle<float> MixKnob::getBodyImageArea() const noexcept
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto side = w * imageWidthFactor * 1.3f;
    const auto [verticalFactor, horizontalShare] = w > 151.0f  ? std::pair { 1.94f, 0.5f }
                                                   : w < 94.0f ? std::pair { 1.98f, 0.48f }
                                                               : std::pair { 1.93f, 0.49f };
    return { (w - side) * horizontalShare, (h - h * imageYFactor * verticalFactor) * 0.5f, side, side };
}

void MixKnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto& look = LookResources::get();

    if (bodyImage != nullptr)
        bodyImage->drawWithin (g, getBodyImageArea(), juce::RectanglePlacement::fillDestination, 1.0f);

    // Stands on the bottom edge; taller than the knob when the knob is wide and low.
    g.setColour (frameColour);
    g.drawRoundedRectangle ((w - w * 0.8f) * 0.5f, h - w * 0.8f, w * 0.8f, w * 0.8f, 10.0f, (float) (w * 0.005));

    g.setColour (look.textColour);
    g.setFont (look.boldFont.withHeight (h * 0.1f));
    g.drawText (getName(), juce::Rectangle<float> ((w - w * 0.5f) * 0.5f, h * 0.8f, w * 0.5f, h * 0.1f),
                juce::Justification::centred, false);
}

/*
 * Draws a small "SC" plate whose lit state mirrors one parameter. A click runs the callback given
 * to the base toggle, which hands the parameter to invert(); changes of the parameter come back
 * through the attachment to showParameterValue().
 */
#include "look/SideChainComponent.h"

#include "look/LookResources.h"

namespace
{
constexpr float textHeightFraction = 0.3f;
constexpr float letterHeightFraction = 0.6f;
constexpr float letterShiftFraction = 0.05f;
} // namespace

SideChainComponent::SideChainComponent (juce::RangedAudioParameter* parameter)
    : VantrelToggleButton ({}, [this] { invert (*sideChainParameter); }),
      sideChainParameter (parameter)
{
    const auto& look = LookResources::get();
    setOffImage (look.sc_png.get());
    setOnImage (look.sc_clickon_png.get());

    // The lit state follows the parameter, so automation or a preset shows at once.
    sideChainAttachment = std::make_unique<juce::ParameterAttachment> (
        *sideChainParameter, [this] (float value) { showParameterValue (value); }, nullptr);

    // The attachment reports only later changes, so the first state is read here.
    setToggleState (sideChainParameter->getValue() != 0.0f);
    setFontHeightFactor (textHeightFraction);
}

SideChainComponent::~SideChainComponent() = default;

void SideChainComponent::paint (juce::Graphics& g)
{
    const auto on = getToggleState();
    const auto* image = on ? getOnImage() : getOffImage();
    const auto colour = on ? getOnTextColour() : getOffTextColour();
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    getLabel().setColour (juce::Label::textColourId, colour);
    g.setColour (colour);
    if (image != nullptr)
        image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);

    g.setFont (LookResources::get().semiBoldFont.withHeight (h * letterHeightFraction));
    // The rectangle keeps its full width but starts left of the edge: at 40 px it begins at -2, so
    // the letters centre 2 px left of the middle.
    g.drawText ("SC", juce::Rectangle<float> (-w * letterShiftFraction, 0.0f, w, h), juce::Justification::centred, true);
}

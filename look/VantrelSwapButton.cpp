/*
 * Builds three styled labels and a switch body bound to the given parameter, then lays them out as
 * fractions of the component's size. The fonts set at construction only give the typeface, as each
 * layout sets the height anew.
 */
#include "look/VantrelSwapButton.h"

#include "look/LookResources.h"

VantrelSwapButton::VantrelSwapButton (const juce::String& caption, juce::RangedAudioParameter& switchParameter)
{
    const auto& look = LookResources::get();

    for (auto [label, text] : { std::pair { &captionLabel, caption }, { &offLabel, juce::String ("Off") },
                                { &onLabel, juce::String ("On") } })
    {
        label->setText (text, juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, look.textColour);
        label->setFont (look.boldFont);
        addAndMakeVisible (*label);
    }

    // Added after the labels, so it lies in front and takes the presses where its top overlaps the
    // caption's area.
    switchBody = std::make_unique<SwapClickComponent> (switchParameter);
    addAndMakeVisible (*switchBody);
}

void VantrelSwapButton::resized()
{
    const auto& boldFont = LookResources::get().boldFont;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto wd = (double) w;

    captionLabel.setFont (boldFont.withHeight (h * 0.5f * 0.5f));
    captionLabel.setBounds (0, 0, (int) w, (int) (h * 0.5));

    const auto endFontHeight = h * 0.25f * 0.7f;
    offLabel.setFont (boldFont.withHeight (endFontHeight));
    // The labels line up with the body's ends: at a width of 100 the body spans 20 to 80, "Off" 20
    // to 40 and "On" 60 to 80.
    offLabel.setBounds ((int) (wd * 0.2), (int) (h * 0.75f), (int) (w * 0.2f), (int) (h * 0.25f));
    onLabel.setFont (boldFont.withHeight (endFontHeight));
    onLabel.setBounds ((int) (wd * 0.6), (int) (h * 0.75f), (int) (w * 0.2f), (int) (h * 0.25f));

    switchBody->setBounds ((int) (w * 0.2f), (int) (h * 0.4f), (int) (w * 0.6f), (int) (h * 0.3f));
}

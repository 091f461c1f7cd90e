#include "look/ResponsiveFontLabel.h"

ResponsiveFontLabel::ResponsiveFontLabel()
{
    setText ("Responsive Font!", juce::dontSendNotification);
}

void ResponsiveFontLabel::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::Label::textColourId));
    g.setFont (getFont());
    g.drawText (getText(), getLocalBounds(), juce::Justification::centred, true);
}

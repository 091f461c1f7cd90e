/*
 * Combines a knob, a value arc, a value readout and two range labels over a painted image and
 * caption. The constructor ties the knob, arc and readout to one parameter, and the setters pass
 * on to those children. resized() places them by fractions of the component's size, while paint()
 * draws only what lies behind them.
 */
#include "look/CaptionedScrollCnob.h"

#include "look/LookResources.h"

#include <cmath>

CaptionedScrollCnob::CaptionedScrollCnob (juce::Drawable* knobImage,
                                          juce::RangedAudioParameter& parameter,
                                          float defaultNormalisedValue,
                                          float rangeDegrees)
{
    const auto& look = LookResources::get();
    // The labels show the ends in the parameter's own units, not the normalised 0 to 1.
    const auto& range = parameter.getNormalisableRange();
    const auto setUpRangeLabel = [&] (juce::Label& label, float end)
    {
        label.setText (juce::String ((double) end, 0) + " dB", juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::textColourId, look.textColour.brighter (0.8f).withAlpha (0.3f));
        label.setFont (look.boldFont);
        // Added without being made visible, so the labels stay hidden until showRangeLabels().
        addChildComponent (label);
    };
    setUpRangeLabel (rangeStartLabel, range.start);
    setUpRangeLabel (rangeEndLabel, range.end);

    valueReadout = std::make_unique<VantrelClickableLabelComponent> (parameter);
    addAndMakeVisible (*valueReadout);
    valueArc = std::make_unique<RoundedPathPaint> (parameter);
    addAndMakeVisible (*valueArc);
    knob = std::make_unique<ScrollKnobComponent> (knobImage, parameter, defaultNormalisedValue, rangeDegrees);
    // Children added later lie in front, so the knob covers the arc where they overlap, and takes
    // the mouse there first.
    addAndMakeVisible (*knob);
}

CaptionedScrollCnob::~CaptionedScrollCnob() = default;

void CaptionedScrollCnob::setValueSuffix (const juce::String& suffix)
{
    valueReadout->setSuffix (suffix);
}

void CaptionedScrollCnob::setValuePrefix (const juce::String& prefix)
{
    valueReadout->setPrefix (prefix);
}

void CaptionedScrollCnob::showRangeLabels()
{
    rangeStartLabel.setVisible (true);
    rangeEndLabel.setVisible (true);
}

// The readout is hidden but kept, because resized() and the text setters go on using it.
void CaptionedScrollCnob::hideValueReadout()
{
    valueReadout->setVisible (false);
}

void CaptionedScrollCnob::setArcColour (juce::Colour colour)
{
    valueArc->setArcColour (colour);
}

void CaptionedScrollCnob::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    const auto labelHeight = (float) (h * 0.1);
    const auto labelWidth = (float) (w * 0.5);
    const auto labelFont = LookResources::get().boldFont.withHeight (labelHeight);
    const auto labelY = (int) (h * 0.78f);
    rangeStartLabel.setFont (labelFont);
    rangeEndLabel.setFont (labelFont);
    rangeStartLabel.setBounds (0, labelY, (int) labelWidth, (int) labelHeight);
    rangeEndLabel.setBounds ((int) (w - labelWidth), labelY, (int) labelWidth, (int) labelHeight);

    // Cut to a whole number before the arc and knob sizes are derived from it: a width of 200
    // gives 105, an arc side of 121 and a knob side of 63.
    const auto knobBase = (float) (int) (w * 0.5263);

    const auto arcSide = (int) (knobBase + w * 0.084f);
    // arcXFactor scales the centred left margin, so 1 keeps the arc centred. arcYFactor scales
    // only the 0.15 part of the top offset, which follows the width, not the height.
    valueArc->setBounds ((int) ((w - knobBase - w * 0.084f) * 0.5f * arcXFactor),
                         (int) ((float) (w * 0.15) * arcYFactor + w * 0.04f),
                         arcSide,
                         arcSide);

    const auto knobSide = (int) (knobBase * 0.6f);
    knob->setBounds ((int) ((w - knobBase * 0.6f) * 0.5f),
                     (int) (w * 0.14f + knobBase * 0.11f + (float) (w * 0.15)),
                     knobSide,
                     knobSide);

    // As tall as the plate behind the readout is for its width.
    const auto plate = LookResources::getDrawableBounds (LookResources::get().ertekjelzo_png.get(),
                                                         &LookResources::ertekjelzo_png);
    const auto readoutWidth = (float) (w * 0.35);
    // Keeps the plate's proportions: a 200 by 80 plate and a readout 70 wide give a height of 28.
    const auto readoutHeight = readoutWidth * ((float) (int) plate.getHeight() / (float) (int) plate.getWidth());
    valueReadout->setBounds ((int) ((w - readoutWidth) * 0.5f),
                             (int) (h - readoutHeight),
                             (int) readoutWidth,
                             (int) readoutHeight);
}

void CaptionedScrollCnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto& look = LookResources::get();

    // baseImage wins when both images are set; with neither, only the caption can be drawn.
    if (baseImage != nullptr)
    {
        const auto side = std::round (w * imageWidthFactor);
        baseImage->drawWithin (g,
                               { std::round ((w - w * imageWidthFactor) * 0.5f), std::round (h * imageYFactor), side, side },
                               juce::RectanglePlacement::fillDestination,
                               1.0f);
    }
    else if (bodyImage != nullptr)
    {
        const auto side = w * imageWidthFactor * 1.2f;
        // Here a larger imageYFactor moves the image up, the reverse of the branch above: at
        // height 200, 0.1 gives y = 65 and 0.2 gives 30. The 0.46 puts it slightly left of centre.
        bodyImage->drawWithin (g,
                               { (w - side) * 0.46f, (h - h * imageYFactor * 3.5f) * 0.5f, side, side },
                               juce::RectanglePlacement::fillDestination,
                               1.0f);
    }

    if (captionShown)
    {
        g.setColour (look.textColour);
        g.setFont (look.boldFont.withHeight (h * 0.1f));
        // The caption is the component's name, and text too long for the box gets no ellipsis.
        g.drawText (getName(), juce::Rectangle<float> ((w - w * 0.5f) * 0.5f, h * 0.74f, w * 0.5f, h * 0.1f),
                    juce::Justification::centred, false);
    }
}

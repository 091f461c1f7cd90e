/*
 * Stacks a title, a level meter and a value readout in one tall section, with the fader body over
 * the meter. The readout is tied to the parameter and the meter to the taps; the section itself
 * passes no values between them. It only places its children by fractions of its size and paints
 * the scaled panel behind them.
 */
#include "editor/MainVantrelSlider.h"

#include "look/LookResources.h"

MainVantrelSlider::MainVantrelSlider (const juce::String& titleText,
                                      juce::RangedAudioParameter& parameterToShow,
                                      const std::atomic<float>* rmsTaps,
                                      const std::atomic<float>* peakTaps)
    : parameter (parameterToShow),
      panel (LookResources::get().in_out_volume_png.get())
{
    const auto& look = LookResources::get();

    valueReadout = std::make_unique<VantrelClickableLabelComponent> (parameter);
    addAndMakeVisible (*valueReadout);
    valueReadout->setSuffix (" dB");
    // Only the text: the section's panel shows behind it.
    valueReadout->setBackground (nullptr);

    title.setText (titleText, juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, look.textColour);
    title.setJustificationType (juce::Justification::centred);
    title.setFont (look.boldFont);
    addAndMakeVisible (title);

    // Added before the fader body, so that the body lies in front of it.
    levelMeter = std::make_unique<LevelMeter> (rmsTaps, peakTaps);
    addAndMakeVisible (*levelMeter);

    faderBody = std::make_unique<VantrelSlider>();
    addAndMakeVisible (*faderBody);
}

// Members go in reverse order: meter, fader body, readout, then the title.
MainVantrelSlider::~MainVantrelSlider() = default;

void MainVantrelSlider::paint (juce::Graphics& g)
{
    if (panel != nullptr)
        scaledPanel.draw (g, *panel, getLocalBounds().toFloat());
}

void MainVantrelSlider::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto rowHeight = h * rowHeightFraction;

    // A copy, so that the new height does not change the font shared through LookResources.
    auto font = LookResources::get().boldFont;
    font.setHeight (rowHeight * 0.65f);
    title.setFont (font);
    title.setBounds (0, (int) (h * 0.01f), (int) w, (int) rowHeight);

    // At a height of 400 the title row and the readout are 26 high; the meter runs from y 26 to
    // 372 and the readout starts at 370, so the two overlap slightly.
    valueReadout->setBounds (0, (int) (h * 0.9332f - h * 0.007f), (int) w, (int) rowHeight);
    levelMeter->setBounds (0, (int) rowHeight, (int) w, (int) (h * 0.8664f));

    const auto half = w * 0.2121f;
    faderBody->setBounds ((int) (w * 0.5f - half), (int) (h * 0.056f), (int) (half + half), (int) (h * 0.888f));
}

/*
 * Assembles the window's content and lays it out. The constructor creates the sections, ties them
 * to the processor's parameters and meter taps, and adds the display, which it only borrows. Every
 * change of size runs through computeLayout(), which depends on nothing but width and height, and
 * resized() hands its rectangles to the sections. The window size for the current size state is
 * asked of the header, which gets it from the size toggle.
 */
#include "editor/MainCompressorComponent.h"

#include "editor/HeaederComponent.h"
#include "editor/InGainComponent.h"
#include "editor/MainVantrelSlider.h"
#include "editor/MixingComponent.h"
#include "editor/OutGainComponent.h"
#include "editor/VantrelDbViewerComponent.h"
#include "engine/PluginProcessor.h"
#include "look/LookResources.h"

namespace
{
const juce::Colour displayBackgroundColour { 0xFF23282C };

// Each value is cut toward zero on its own, so gaps that are equal in floating point can differ by
// a pixel.
juce::Rectangle<int> truncated (float x, float y, float w, float h) noexcept
{
    return { (int) x, (int) y, (int) w, (int) h };
}
} // namespace

// The mixing row is centred in the space below the display, and each side column in the space
// beside it. For 1000 by 600 the header is 96 high, the display takes 682 by 315 at (158, 96), the
// mixing row starts at y 428 with height 154, and the columns, 104 wide, start at x 27 and 868.
// Rounding happens only in the returned rectangles, so errors do not add up.
MainCompressorComponent::Layout MainCompressorComponent::computeLayout (int width, int height) noexcept
{
    const auto w = (float) width;
    const auto h = (float) height;

    const auto headerHeight = h * headerHeightFraction;

    const auto displayWidth = w * displayWidthFraction;
    const auto displayX = (w - displayWidth) * 0.5f;
    const auto displayY = h * headerHeightFraction;
    const auto displayHeight = (float) ((double) h * displayHeightFraction * (double) rowScale);

    const auto displayBottom = displayHeight + displayY;
    const auto mixingHeight = h * mixingHeightFraction * rowScale;
    const auto mixingY = ((h - displayBottom) - mixingHeight) * 0.5f + displayBottom;

    const auto sideWidth = w * sideColumnWidthFraction;
    const auto leftX = (displayX - sideWidth) * 0.5f;
    const auto rightX = ((w - (displayX + displayWidth)) - sideWidth) * 0.5f + (displayX + displayWidth);

    return { truncated (0.0f, 0.0f, w, headerHeight),
             truncated (displayX, displayY, displayWidth, displayHeight),
             truncated (displayX, mixingY, displayWidth, mixingHeight),
             truncated (leftX, displayY, sideWidth, displayHeight),
             truncated (rightX, displayY, sideWidth, displayHeight),
             truncated (leftX, mixingY, sideWidth, mixingHeight),
             truncated (rightX, mixingY, sideWidth, mixingHeight) };
}

MainCompressorComponent::MainCompressorComponent (VantrelCompressorAudioProcessor& processorToUse,
                                                  juce::Component& editor)
    : processor (processorToUse),
      display (processorToUse.getDbViewer()),
      background (LookResources::get().bg_png.get())
{
    display->setColours (displayBackgroundColour, LookResources::get().whiteColour);
    display->repaint();
    addAndMakeVisible (display);

    mixing = std::make_unique<MixingComponent> (processor);
    addAndMakeVisible (*mixing);

    header = std::make_unique<HeaederComponent> (processor, editor);
    addAndMakeVisible (*header);
    // The lists become children of this panel because a child is clipped to its parent: inside the
    // header they would be cut off at its lower edge.
    header->addPresetListsTo (*this);

    auto& taps = processor.getMeterTaps();
    const auto& parameters = processor.getParameterList();
    // The address of a left tap stands for a pair: the section expects the right tap directly
    // behind it, so the order of the taps in memory matters here and for the output fader.
    inputFader = std::make_unique<MainVantrelSlider> ("IN",
                                                      *parameters[InputGain],
                                                      &taps.inputRmsLeft,
                                                      &taps.inputPeakLeft);
    addAndMakeVisible (*inputFader);
    outputFader = std::make_unique<MainVantrelSlider> ("OUT",
                                                       *parameters[OutputGain],
                                                       &taps.outputRmsLeft,
                                                       &taps.outputPeakLeft);
    addAndMakeVisible (*outputFader);
    inputGain = std::make_unique<InGainComponent> (processor);
    addAndMakeVisible (*inputGain);
    outputGain = std::make_unique<OutGainComponent> (processor);
    addAndMakeVisible (*outputGain);
}

// The display belongs to the processor: the base only detaches it.
MainCompressorComponent::~MainCompressorComponent() = default;

int MainCompressorComponent::getCurrentWidth() const
{
    return header->getCurrentWidth();
}

int MainCompressorComponent::getCurrentHeight() const
{
    return header->getCurrentHeight();
}

void MainCompressorComponent::paint (juce::Graphics& g)
{
    // drawOver() receives the backdrop colour together with the image, so that path needs no
    // separate fill. A translucent backdrop or an absent image takes the other path, which fills
    // first.
    const auto backdrop = findColour (juce::ResizableWindow::backgroundColourId);
    if (background != nullptr && backdrop.isOpaque())
        scaledBackground.drawOver (g, backdrop, *background, getLocalBounds().toFloat());
    else
    {
        g.fillAll (backdrop);
        if (background != nullptr)
            scaledBackground.draw (g, *background, getLocalBounds().toFloat());
    }
}

void MainCompressorComponent::resized()
{
    // The sections are used without a null check, so the panel may get its size only after the
    // constructor has built them all.
    const auto layout = computeLayout (getWidth(), getHeight());
    display->setBounds (layout.display);
    mixing->setBounds (layout.mixing);
    header->setBounds (layout.header);
    inputFader->setBounds (layout.inputFader);
    outputFader->setBounds (layout.outputFader);
    inputGain->setBounds (layout.inputGain);
    outputGain->setBounds (layout.outputGain);
}

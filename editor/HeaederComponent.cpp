/*
 * Places the size toggle and the preset bar on the header and paints three images borrowed from
 * LookResources. The toggle works on the processor's size state. The window size is worked out at
 * each call from that same state and the toggle's base size, so the header stores no size that
 * could fall out of step. Positions are fractions of the header's own size.
 */
#include "editor/HeaederComponent.h"

#include "engine/PluginProcessor.h"
#include "look/LookResources.h"

HeaederComponent::HeaederComponent (VantrelCompressorAudioProcessor& processorToUse, juce::Component& editor)
    : processor (processorToUse),
      productLettering (LookResources::get().duskharrow_logo_png.get()),
      makerLettering (LookResources::get().vantrel_logo_png.get()),
      logoMark (LookResources::get().duskharrow_logo_hegy_png.get())
{
    setName ("HeaderComponent");

    sizeToggle = std::make_unique<VantrelSizeChanger> (&processor.getSizeState(), editor,
                                                       processor.getBaseWidth(), processor.getBaseHeight());
    addAndMakeVisible (*sizeToggle);

    presetBar = std::make_unique<UserPresetPanelComponent> (processor.getPresetManager());
    addAndMakeVisible (*presetBar);
}

HeaederComponent::~HeaederComponent()
{
    // The reverse of the order of construction, written out so that it does not depend on how the
    // members are declared.
    presetBar.reset();
    sizeToggle.reset();
}

int HeaederComponent::getCurrentWidth() const
{
    return VantrelSizeChanger::sizeFor (processor.getSizeState(), sizeToggle->getBaseWidth(), sizeToggle->getBaseHeight()).x;
}

int HeaederComponent::getCurrentHeight() const
{
    return VantrelSizeChanger::sizeFor (processor.getSizeState(), sizeToggle->getBaseWidth(), sizeToggle->getBaseHeight()).y;
}

void HeaederComponent::addPresetListsTo (juce::Component& parent)
{
    presetBar->addListsTo (parent);
}

void HeaederComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The width gives both sides, so the toggle stays square: a header of 1000 by 100 puts it at
    // (945, 30) with sides of 25.
    const auto toggleSide = (int) ((double) w * 0.0257);
    sizeToggle->setBounds ((int) (w * 0.9457f), (int) ((double) h * 0.3), toggleSide, toggleSide);

    presetBar->setBounds ((int) (w * 0.3634f), (int) (h * 0.2234f), (int) (w * 0.3829f), (int) ((double) h * 0.4388));
}

HeaederComponent::ImageAreas HeaederComponent::getImageAreas() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    const auto logoBounds = LookResources::getDrawableBounds (logoMark, &LookResources::duskharrow_logo_hegy_png);
    const auto logoWidth = w * 0.175f;
    const auto letteringHeight = (float) ((double) h * 0.2181);

    // The mark keeps the proportions of its artwork: at width 1000 it is 175 wide, and artwork
    // twice as wide as high makes it 87.5 high. Its corner lies left of and above the header,
    // whose bounds clip it.
    return { { w * -0.009f, h * -0.3f, logoWidth, logoWidth * logoBounds.getHeight() / logoBounds.getWidth() },
             { w * 0.02899f, h * 0.4309f, w * 0.2327f, letteringHeight },
             { w * 0.7836f, h * 0.41f, w * 0.1478f, letteringHeight } };
}

void HeaederComponent::paint (juce::Graphics& g)
{
    const auto areas = getImageAreas();
    const std::pair<const juce::Drawable*, juce::Rectangle<float>> images[] = {
        { logoMark, areas.logoMark }, { productLettering, areas.productLettering }, { makerLettering, areas.makerLettering }
    };

    for (const auto& [image, area] : images)
        if (image != nullptr)
            image->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f);
}

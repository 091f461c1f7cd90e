#include "editor/VantrelCompressorAudioProcessorEditor.h"

#include "editor/MainCompressorComponent.h"
#include "engine/PluginProcessor.h"

VantrelCompressorAudioProcessorEditor::VantrelCompressorAudioProcessorEditor (
    VantrelCompressorAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      audioProcessor (processorToUse)
{
    openGLContext.attachTo (*this);
    openGLContext.setContinuousRepainting (true);

    mainPanel = std::make_unique<MainCompressorComponent> (audioProcessor, *this);
    addAndMakeVisible (*mainPanel);

    setSize (mainPanel->getCurrentWidth(), mainPanel->getCurrentHeight());
}

VantrelCompressorAudioProcessorEditor::~VantrelCompressorAudioProcessorEditor()
{
    mainPanel.reset();
    openGLContext.detach();
}

void VantrelCompressorAudioProcessorEditor::paint (juce::Graphics&) {}

void VantrelCompressorAudioProcessorEditor::resized()
{
    if (mainPanel != nullptr)
        mainPanel->setBounds (0, 0, getWidth(), getHeight());
}

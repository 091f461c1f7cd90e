// The processor knows no editor type; its window comes from here.
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "engine/PluginProcessor.h"

juce::AudioProcessorEditor* VantrelCompressorAudioProcessor::createEditor()
{
    return new VantrelCompressorAudioProcessorEditor (*this);
}

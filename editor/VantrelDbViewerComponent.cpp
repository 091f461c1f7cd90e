#include "editor/VantrelDbViewerComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

VantrelDbViewerComponent::VantrelDbViewerComponent (juce::RangedAudioParameter* screenSpeedParameter)
    : screenSpeed (screenSpeedParameter)
{
    for (auto* list : { &inputHistory, &outputHistory, &tresholdHistory, &ratioHistory, &attackHistory, &releaseHistory })
        list->add (new ChannelInfo());
    inputHistory.add (new ChannelInfo());
    outputHistory.add (new ChannelInfo());
}

void VantrelDbViewerComponent::setupParameterDrawers (juce::RangedAudioParameter*,
                                                      juce::RangedAudioParameter*,
                                                      juce::RangedAudioParameter*,
                                                      juce::RangedAudioParameter*,
                                                      juce::RangedAudioParameter*,
                                                      juce::RangedAudioParameter*,
                                                      juce::RangedAudioParameter*,
                                                      juce::RangedAudioParameter*)
{
}

void VantrelDbViewerComponent::resetSubSampleCounters() noexcept {}
void VantrelDbViewerComponent::pushInputBuffer (const juce::AudioBuffer<float>&) noexcept {}
void VantrelDbViewerComponent::pushOutputBuffer (const juce::AudioBuffer<float>&) noexcept {}

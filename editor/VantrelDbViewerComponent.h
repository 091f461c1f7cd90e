#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Placeholder until the level-history display lands: keeps the feeding interface that
// the block processing relies on.
class VantrelDbViewerComponent : public juce::Component,
                                 private juce::Timer
{
public:
    struct ChannelInfo
    {
        void pushSample (float) noexcept {}
        void resetSubSampleCounter() noexcept {}
    };

    explicit VantrelDbViewerComponent (juce::RangedAudioParameter* screenSpeedParameter);

    using juce::Timer::startTimer;

    void setupParameterDrawers (juce::RangedAudioParameter* treshold,
                                juce::RangedAudioParameter* ratio,
                                juce::RangedAudioParameter* attack,
                                juce::RangedAudioParameter* release,
                                juce::RangedAudioParameter* tresholdVisible,
                                juce::RangedAudioParameter* ratioVisible,
                                juce::RangedAudioParameter* attackVisible,
                                juce::RangedAudioParameter* releaseVisible);

    // Audio thread.
    void resetSubSampleCounters() noexcept;
    void pushInputBuffer (const juce::AudioBuffer<float>& buffer) noexcept;
    void pushOutputBuffer (const juce::AudioBuffer<float>& buffer) noexcept;

    juce::OwnedArray<ChannelInfo> inputHistory, outputHistory, tresholdHistory, ratioHistory, attackHistory,
        releaseHistory;

private:
    void timerCallback() override {}

    juce::RangedAudioParameter* screenSpeed;
};

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <memory>

class MainCompressorComponent;
class VantrelCompressorAudioProcessor;

// The plug-in window: renders through OpenGL and holds the main panel, which fills it.
class VantrelCompressorAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    explicit VantrelCompressorAudioProcessorEditor (VantrelCompressorAudioProcessor& processor);
    ~VantrelCompressorAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] MainCompressorComponent* getMainPanel() const noexcept { return mainPanel.get(); }

private:
    juce::OpenGLContext openGLContext;
    VantrelCompressorAudioProcessor& audioProcessor;
    std::unique_ptr<MainCompressorComponent> mainPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelCompressorAudioProcessorEditor)
};

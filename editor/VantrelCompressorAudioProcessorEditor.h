#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <memory>

class MainCompressorComponent;
class OpenGLDriverCheck;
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

    // False once the window has left a driver that draws in software (see the constructor).
    [[nodiscard]] bool isRenderingThroughOpenGL() const noexcept { return openGLContext.isAttached(); }

    // Tests and benchmarks: windows opened afterwards keep OpenGL on such a driver too.
    static void keepOpenGLOnSoftwareDrivers (bool shouldKeep) noexcept { keepSoftwareOpenGL.store (shouldKeep); }

private:
    void leaveSoftwareOpenGL();

    static inline std::atomic<bool> keepSoftwareOpenGL { false };

    juce::OpenGLContext openGLContext;
    VantrelCompressorAudioProcessor& audioProcessor;
    std::unique_ptr<MainCompressorComponent> mainPanel;
    std::unique_ptr<OpenGLDriverCheck> driverCheck;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelCompressorAudioProcessorEditor)
};

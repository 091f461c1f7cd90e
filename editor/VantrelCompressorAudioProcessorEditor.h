#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <memory>

class MainCompressorComponent;
class OpenGLDriverCheck;
class RepaintPacer;
class VantrelCompressorAudioProcessor;

// The plug-in window: renders through OpenGL and holds the main panel, which fills it.
class VantrelCompressorAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                                    private juce::Timer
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

    // Whether the window can be seen. A host may hide its window instead of closing the
    // editor; then nothing paints and the display stops ticking until it shows again.
    // Outside a window of its own (painted into an image) the editor counts as seen.
    [[nodiscard]] bool isWindowOnScreen() const;

    // How often the window looks whether it is on screen.
    static constexpr int onScreenCheckIntervalMs = 100;

private:
    void leaveSoftwareOpenGL();
    void timerCallback() override;

    static inline std::atomic<bool> keepSoftwareOpenGL { false };

    juce::OpenGLContext openGLContext;
    VantrelCompressorAudioProcessor& audioProcessor;
    std::unique_ptr<MainCompressorComponent> mainPanel;
    std::unique_ptr<OpenGLDriverCheck> driverCheck;
    RepaintPacer* pacer = nullptr; // owned by the main panel
    bool wasOnScreen = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelCompressorAudioProcessorEditor)
};

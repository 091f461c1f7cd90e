// Opens the editor in a real window while audio runs, adds a control that asks for a
// repaint every millisecond, and counts the frames that paint it over a second: at most
// about one per display frame, and some. Once with the OpenGL context kept on the X
// server's software driver, once as shipped, where the window leaves that driver. Exits
// non-zero when a check fails.

#include "../BlockFeeder.h"
#include "TestHelpers.h"

#include "editor/MainCompressorComponent.h"
#include "editor/RepaintPacer.h"
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <iostream>
#include <memory>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// Painted by the OpenGL context's thread, with the message thread's lock held.
class RepaintingProbe final : public juce::Component,
                              private juce::Timer
{
public:
    RepaintingProbe()
    {
        setInterceptsMouseClicks (false, false);
        startTimer (1);
    }

    ~RepaintingProbe() override { stopTimer(); }

    void paint (juce::Graphics&) override { paints.fetch_add (1); }

    std::atomic<int> paints { 0 };

private:
    void timerCallback() override { repaint(); }
};

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}


bool check (bool condition, const juce::String& what)
{
    std::cout << (condition ? "ok:     " : "FAILED: ") << what << std::endl;
    return condition;
}

bool countFrames (VantrelCompressorAudioProcessor& processor, bool keepOpenGL)
{
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (keepOpenGL);
    std::unique_ptr<VantrelCompressorAudioProcessorEditor> editor (
        dynamic_cast<VantrelCompressorAudioProcessorEditor*> (processor.createEditor()));
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (false);
    editor->setTopLeftPosition (60, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    runMessageLoop (1500);

    RepaintingProbe probe;
    probe.setBounds (0, 0, 8, 8);
    editor->getMainPanel()->addAndMakeVisible (probe);
    runMessageLoop (300);

    probe.paints.store (0);
    runMessageLoop (1000);
    const auto frames = probe.paints.load();
    const auto throughOpenGL = editor->isRenderingThroughOpenGL();
    editor->getMainPanel()->removeChildComponent (&probe);
    editor.reset();
    runMessageLoop (200);

    // One frame per display frame, with room for the timers' millisecond rounding.
    const auto bound = 1000 / RepaintPacer::frameIntervalMs + 5;
    const juce::String mode = keepOpenGL ? "OpenGL kept" : "as shipped";
    auto ok = check (frames <= bound && frames >= 10,
                     mode + ": " + juce::String (frames) + " frames painted in a second with a repaint every"
                         + " millisecond (at most " + juce::String (bound) + ", at least 10)");
    // The X server's OpenGL is Mesa's, which rasterises in software.
    ok = check (throughOpenGL == keepOpenGL,
                mode + ": the window " + (throughOpenGL ? "renders" : "does not render") + " through OpenGL")
         && ok;
    return ok;
}
} // namespace

int main()
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const ScopedTempHome home;

    VantrelCompressorAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    const LiveAudio audio (processor, sampleRate, blockSize, 1.0);

    auto ok = countFrames (processor, true);
    ok = countFrames (processor, false) && ok;
    return ok ? 0 : 1;
}

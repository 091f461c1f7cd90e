// Opens the editor in a real window while audio runs, adds a control that asks for a
// repaint every millisecond, and counts the frames that paint it over a second: at most
// about one per display frame, and some. Once with the OpenGL context kept on the X
// server's software driver, once as shipped, where the window leaves that driver. Exits
// non-zero when a check fails. Then the hand-over of repaints where the display's
// vertical-blank signal does not come, on a plain window.

#include "../BlockFeeder.h"
#include "TestHelpers.h"

#include "editor/MainCompressorComponent.h"
#include "editor/RepaintPacer.h"
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "engine/PluginProcessor.h"
#include "platform/RepaintHandOver.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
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
    const auto* pacer = dynamic_cast<const RepaintPacer*> (editor->getMainPanel()->getCachedComponentImage());
    const auto handedOver = pacer != nullptr ? pacer->getHandOversToTheSystem() : -1;
    editor->getMainPanel()->removeChildComponent (&probe);
    editor.reset();
    runMessageLoop (200);

    // One frame per display frame, with room for the timers' millisecond rounding.
    const auto bound = 1000 / RepaintPacer::frameIntervalMs + 5;
    const juce::String mode = keepOpenGL ? "OpenGL kept" : "as shipped";
    auto ok = check (frames <= bound && frames >= 10,
                     mode + ": " + juce::String (frames) + " frames painted in a second with a repaint every"
                         + " millisecond (at most " + juce::String (bound) + ", at least 10)");
    // This X server's windows hear the vertical-blank signal: the window leaves its repaints
    // to it, as where the hand-over was never there.
    ok = check (handedOver == 0, mode + ": no repaints handed to the system (" + juce::String (handedOver) + ")") && ok;
    // The X server's OpenGL is Mesa's, which rasterises in software.
    ok = check (throughOpenGL == keepOpenGL,
                mode + ": the window " + (throughOpenGL ? "renders" : "does not render") + " through OpenGL")
         && ok;
    return ok;
}
class Every final : private juce::Timer
{
public:
    Every (int milliseconds, std::function<void()> toCall) : call (std::move (toCall)) { startTimer (milliseconds); }
    ~Every() override { stopTimer(); }

private:
    void timerCallback() override { call(); }
    std::function<void()> call;
};

// Two hand-overs watch one window under a stream of repaints: the one that hears the signal
// (this X server's windows have it) hands nothing over, the one that ignores it hands the
// repaints over at most once a frame, and stops when they stop. A window deleted under a
// stream, with a pacer in its slot, takes them along.
bool checkRepaintHandOver()
{
    auto window = std::make_unique<juce::Component>();
    window->setBounds (60, 40, 240, 160);
    window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window->setVisible (true);
    runMessageLoop (500);

    int handOvers = 0, stillAfterQuiet = 0, laterStill = 0, heard = 0;
    {
        platform::RepaintHandOver listening (*window);
        platform::RepaintHandOver silent (*window, platform::RepaintHandOver::VerticalBlank::ignore);
        {
            const Every stream (1, [&]
            {
                window->repaint();
                listening.repaintsPending();
                silent.repaintsPending();
            });
            runMessageLoop (1000);
            handOvers = silent.getHandOvers();
            heard = listening.getHandOvers();
        }
        runMessageLoop (100);
        stillAfterQuiet = silent.getHandOvers();
        runMessageLoop (300);
        laterStill = silent.getHandOvers();
    }

    const auto bound = 1000 / platform::RepaintHandOver::frameIntervalMs + 5;
    auto ok = check (heard == 0, "with the signal, nothing handed over (" + juce::String (heard) + ")");
    ok = check (handOvers >= 10 && handOvers <= bound,
                "without it, " + juce::String (handOvers) + " hand-overs in a second of repaints (at most "
                    + juce::String (bound) + ", at least 10)")
         && ok;
    ok = check (laterStill == stillAfterQuiet, "no hand-overs once the repaints stop") && ok;

    // The pacer in the window's slot keeps a hand-over of its own; both go with the window
    // (the window's listeners go first), and nothing of them runs afterwards.
    window->setCachedComponentImage (new RepaintPacer (*window));
    {
        const Every stream (1, [&window] { if (window != nullptr) window->repaint(); });
        runMessageLoop (200);
        window.reset();
        runMessageLoop (200);
    }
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
    ok = checkRepaintHandOver() && ok;
    return ok ? 0 : 1;
}

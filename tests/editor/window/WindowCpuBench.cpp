// Prints what the open editor costs: the process's CPU time per second of wall time
// with audio running at real time, first with no window, then with the window open at
// each size, as shipped and with OpenGL kept on a software driver, then minimised, with the
// frames per second the window asked for. A benchmark, not a test: run it through
// run-with-window-manager.sh, with the number of seconds to measure per case as an
// optional argument (default 5).

#include "../BlockFeeder.h"
#include "TestHelpers.h"

#include "editor/MainCompressorComponent.h"
#include "editor/RepaintPacer.h"
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

double processCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Cores the whole process uses while the message loop runs for the given time.
double measureCores (int milliseconds)
{
    const auto cpuStart = processCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    runMessageLoop (milliseconds);
    const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();
    return (processCpuSeconds() - cpuStart) / wall;
}

void print (const juce::String& what, double cores, const juce::String& detail = {})
{
    std::printf ("%-36s %.3f cores  %s\n", what.toRawUTF8(), cores, detail.toRawUTF8());
    std::fflush (stdout);
}

void measureWindow (VantrelCompressorAudioProcessor& processor, int sizeState, bool keepOpenGL, int milliseconds)
{
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (keepOpenGL);
    processor.getSizeState() = sizeState;
    std::unique_ptr<VantrelCompressorAudioProcessorEditor> editor (
        dynamic_cast<VantrelCompressorAudioProcessorEditor*> (processor.createEditor()));
    editor->setTopLeftPosition (60, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    editor->toFront (true);

    // The window maps, the OpenGL context starts and the first frames are drawn.
    runMessageLoop (1500);
    const auto* pacer = dynamic_cast<const RepaintPacer*> (editor->getMainPanel()->getCachedComponentImage());
    const auto framesBefore = pacer != nullptr ? pacer->getFramesHandedOn() : 0;
    const auto cores = measureCores (milliseconds);
    const auto frames = pacer != nullptr ? pacer->getFramesHandedOn() - framesBefore : 0;

    const auto name = "window " + juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight())
                      + (keepOpenGL ? ", OpenGL kept" : "");
    print (name, cores, juce::String (frames * 1000.0 / milliseconds, 1) + " frames/s, "
                            + (editor->isRenderingThroughOpenGL() ? "OpenGL" : "no OpenGL"));

    // Off the screen with the editor still open, as a host that hides its window leaves it.
    editor->getPeer()->setMinimised (true);
    runMessageLoop (500);
    const auto framesBeforeHidden = pacer != nullptr ? pacer->getFramesHandedOn() : 0;
    const auto hiddenCores = measureCores (milliseconds);
    const auto hiddenFrames = pacer != nullptr ? pacer->getFramesHandedOn() - framesBeforeHidden : 0;
    print (name + ", minimised", hiddenCores, juce::String (hiddenFrames * 1000.0 / milliseconds, 1) + " frames/s");

    editor.reset();
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (false);
    runMessageLoop (300);
}
} // namespace

int main (int argc, char** argv)
{
    const auto seconds = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : 5;
    const auto milliseconds = seconds * 1000;

    const juce::ScopedJuceInitialiser_GUI juce;
    const ScopedTempHome home;

    VantrelCompressorAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    const LiveAudio audio (processor, sampleRate, blockSize, 1.0);
    runMessageLoop (500);

    std::printf ("process CPU time per second of wall time, %d s per case, audio at 44.1 kHz\n", seconds);
    print ("no window", measureCores (milliseconds));
    for (const auto sizeState : { 0, 1 })
        for (const auto keepOpenGL : { false, true })
            measureWindow (processor, sizeState, keepOpenGL, milliseconds);
    return 0;
}

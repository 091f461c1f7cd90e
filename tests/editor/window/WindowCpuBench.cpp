// Prints what the open editor costs: the process's CPU time per second of wall time (and
// its message thread's) with audio running at real time, first with no window, then with
// the window open at each size, as shipped and with OpenGL kept on a software driver, then
// minimised, and as shipped with the automatic modes off, with the frames per second the
// window asked for; then how fast the input meter's bar and peak fall in the open window
// after the input drops by 24 dB, also while the host's message loop is busy. A benchmark,
// not a test: run it through
// run-with-window-manager.sh, with the number of seconds to measure per case as an
// optional argument (default 5) and, after it, a part to measure alone (see main).

#include "../BlockFeeder.h"
#include "TestHelpers.h"

#include "editor/MainCompressorComponent.h"
#include "editor/RepaintPacer.h"
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "look/LevelMeter.h"
#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

double cpuSeconds (clockid_t clock)
{
    timespec t {};
    clock_gettime (clock, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

double processCpuSeconds() { return cpuSeconds (CLOCK_PROCESS_CPUTIME_ID); }

// Of the thread that runs the message loop: painting, timers, attachments.
double messageThreadCpuSeconds() { return cpuSeconds (CLOCK_THREAD_CPUTIME_ID); }

struct Cores
{
    double process, messageThread;
};

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Cores the whole process and its message thread use while the message loop runs for the
// given time.
Cores measureCores (int milliseconds)
{
    const auto cpuStart = processCpuSeconds();
    const auto messageStart = messageThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    runMessageLoop (milliseconds);
    const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();
    return { (processCpuSeconds() - cpuStart) / wall, (messageThreadCpuSeconds() - messageStart) / wall };
}

void print (const juce::String& what, Cores cores, const juce::String& detail = {})
{
    std::printf ("%-36s %.3f cores (message thread %.3f)  %s\n",
                 what.toRawUTF8(),
                 cores.process,
                 cores.messageThread,
                 detail.toRawUTF8());
    std::fflush (stdout);
}

std::unique_ptr<VantrelCompressorAudioProcessorEditor> openWindow (VantrelCompressorAudioProcessor& processor, int sizeState)
{
    processor.getSizeState() = sizeState;
    std::unique_ptr<VantrelCompressorAudioProcessorEditor> editor (
        dynamic_cast<VantrelCompressorAudioProcessorEditor*> (processor.createEditor()));
    editor->setTopLeftPosition (60, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    editor->toFront (true);

    // The window maps, the OpenGL context starts and the first frames are drawn.
    runMessageLoop (1500);
    return editor;
}

void measureWindow (VantrelCompressorAudioProcessor& processor,
                    int sizeState,
                    bool keepOpenGL,
                    int milliseconds,
                    const juce::String& note = {})
{
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (keepOpenGL);
    auto editor = openWindow (processor, sizeState);
    const auto* pacer = dynamic_cast<const RepaintPacer*> (editor->getMainPanel()->getCachedComponentImage());
    const auto framesBefore = pacer != nullptr ? pacer->getFramesHandedOn() : 0;
    const auto cores = measureCores (milliseconds);
    const auto frames = pacer != nullptr ? pacer->getFramesHandedOn() - framesBefore : 0;

    const auto name = "window " + juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight())
                      + (keepOpenGL ? ", OpenGL kept" : "") + note;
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

// The automatic modes write their parameters from the audio thread at every block, and the
// window follows them; with them off, what is left is the window's own cost. Returns the
// switches' values before.
std::vector<float> setAutomaticModes (VantrelCompressorAudioProcessor& processor, const std::vector<float>& values)
{
    std::vector<float> before;
    size_t i = 0;
    for (const auto index : { IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease })
    {
        auto* parameter = processor.getParameterList()[(size_t) index];
        before.push_back (parameter->getValue());
        parameter->setValueNotifyingHost (values[i++]);
    }
    return before;
}

// The left-most meter of the window: the input's.
LevelMeter* findInputMeter (juce::Component& root)
{
    LevelMeter* found = nullptr;
    std::vector<juce::Component*> open { &root };
    while (! open.empty())
    {
        auto* c = open.back();
        open.pop_back();
        if (auto* meter = dynamic_cast<LevelMeter*> (c))
            if (found == nullptr || meter->getScreenX() < found->getScreenX())
                found = meter;
        for (auto* child : c->getChildren())
            open.push_back (child);
    }
    return found;
}

// dB per second by a least-squares line through the levels seen between two heights.
double fallRate (const std::vector<std::pair<double, float>>& seen, float fromDb, float toDb)
{
    double n = 0, st = 0, sd = 0, stt = 0, std_ = 0;
    for (const auto& [seconds, gain] : seen)
    {
        const auto db = juce::Decibels::gainToDecibels (gain);
        if (db > fromDb || db < toDb)
            continue;
        n += 1;
        st += seconds;
        sd += db;
        stt += seconds * seconds;
        std_ += seconds * db;
    }
    return n < 2 ? 0.0 : -(n * std_ - st * sd) / (n * stt - st * st);
}

// A host whose message loop is busy: every turn of the loop spends 10 ms elsewhere, so
// the meters' 8 ms timers fire about every 20 ms.
struct BusyHostLoop final : juce::Timer
{
    BusyHostLoop() { startTimer (1); }
    ~BusyHostLoop() override { stopTimer(); }
    void timerCallback() override
    {
        const auto until = juce::Time::getMillisecondCounterHiRes() + 10.0;
        while (juce::Time::getMillisecondCounterHiRes() < until)
        {
        }
    }
};

// Input at a sine of 0.7, then 24 dB lower: how fast the input meter's left bar and peak
// fall in an open window, with the levels sampled as often as the message loop allows.
void measureMeterFall (VantrelCompressorAudioProcessor& processor,
                       std::atomic<float>& inputLevel,
                       int sizeState,
                       bool keepOpenGL,
                       bool busyHost)
{
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (keepOpenGL);
    inputLevel.store (0.7f);
    auto editor = openWindow (processor, sizeState);
    auto* meter = findInputMeter (*editor);
    if (meter == nullptr)
        return;

    auto& band = meter->getBand (0);
    std::unique_ptr<BusyHostLoop> busy;
    if (busyHost)
        busy = std::make_unique<BusyHostLoop>();
    inputLevel.store (0.7f / 16.0f);
    std::vector<std::pair<double, float>> bar, peak;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    for (auto now = start; now - start < 1500.0; now = juce::Time::getMillisecondCounterHiRes())
    {
        runMessageLoop (1);
        const auto seconds = (now - start) / 1000.0;
        if (bar.empty() || bar.back().second != band.getBarLevel())
            bar.emplace_back (seconds, band.getBarLevel());
        if (peak.empty() || peak.back().second != band.getPeakLevel())
            peak.emplace_back (seconds, band.getPeakLevel());
    }

    // RMS from -6 to -30 dB, peak from -3 to -27 dB: the middles of the two falls.
    std::printf ("meter fall, window %d x %d%s%s: bar %.1f dB/s, peak %.1f dB/s\n",
                 editor->getWidth(),
                 editor->getHeight(),
                 keepOpenGL ? ", OpenGL kept" : "",
                 busyHost ? ", busy host loop" : "",
                 fallRate (bar, -9.0f, -27.0f),
                 fallRate (peak, -6.0f, -24.0f));
    std::fflush (stdout);
    busy.reset();
    editor.reset();
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (false);
    inputLevel.store (0.7f);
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
    std::atomic<float> inputLevel { 0.7f };
    const LiveAudio audio (processor, sampleRate, blockSize, 1.0, [&inputLevel] (long) { return inputLevel.load(); });
    runMessageLoop (500);

    std::printf ("process CPU time per second of wall time, %d s per case, audio at 44.1 kHz\n", seconds);
    // A second argument picks one part: "fall" (the meters only), "small" or "large" (that
    // window as shipped only, for a profiler).
    const auto only = argc > 2 ? juce::String (argv[2]) : juce::String();
    if (only == "small" || only == "large")
    {
        measureWindow (processor, only == "small" ? 0 : 1, false, milliseconds);
        return 0;
    }

    if (only != "fall")
    {
        print ("no window", measureCores (milliseconds));
        for (const auto sizeState : { 0, 1 })
            for (const auto keepOpenGL : { false, true })
                measureWindow (processor, sizeState, keepOpenGL, milliseconds);

        const auto modes = setAutomaticModes (processor, { 0.0f, 0.0f, 0.0f, 0.0f });
        for (const auto sizeState : { 0, 1 })
            measureWindow (processor, sizeState, false, milliseconds, ", automatic modes off");
        setAutomaticModes (processor, modes);
    }
    for (const auto sizeState : { 0, 1 })
        for (const auto busyHost : { false, true })
            measureMeterFall (processor, inputLevel, sizeState, false, busyHost);
    return 0;
}

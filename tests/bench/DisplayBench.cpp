// What the level-history display costs: the message thread of instances without a
// window (the display's 6 ms timer keeps running), one open window while audio plays,
// one paint, and the audio thread's pushes of one block.

#include "TestHelpers.h"
#include "editor/BlockFeeder.h"

#include "editor/VantrelDbViewerComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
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

// Plays blocks through every instance in real time, one after the other, as one host
// audio thread would; keeps its own CPU time so that it can be told apart.
class RealTimeAudio
{
public:
    explicit RealTimeAudio (std::vector<std::unique_ptr<BlockFeeder>>& feedersToRun)
        : feeders (feedersToRun), thread ([this] { run(); })
    {
    }

    ~RealTimeAudio() { stop(); }

    void stop()
    {
        if (thread.joinable())
        {
            running.store (false);
            thread.join();
        }
    }

    [[nodiscard]] double getCpuSeconds() const noexcept { return cpu.load(); }

private:
    void run()
    {
        const auto start = std::chrono::steady_clock::now();
        const auto blockSeconds = blockSize / sampleRate;
        for (long n = 0; running.load(); ++n)
        {
            for (auto& feeder : feeders)
                feeder->runBlock ((n / 40) % 2 == 0 ? 0.8f : 0.2f);
            cpu.store (cpuSeconds (CLOCK_THREAD_CPUTIME_ID));
            std::this_thread::sleep_until (start + std::chrono::duration<double> ((double) (n + 1) * blockSeconds));
        }
    }

    std::vector<std::unique_ptr<BlockFeeder>>& feeders;
    std::atomic<bool> running { true };
    std::atomic<double> cpu { 0.0 };
    std::thread thread;
};

struct Instances
{
    explicit Instances (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            processors.push_back (std::make_unique<VantrelCompressorAudioProcessor>());
            feeders.push_back (std::make_unique<BlockFeeder> (*processors.back(), sampleRate, blockSize));
        }
    }

    ScopedTempHome home;
    std::vector<std::unique_ptr<VantrelCompressorAudioProcessor>> processors;
    std::vector<std::unique_ptr<BlockFeeder>> feeders;
};

struct CpuShare
{
    double messageThread = 0.0, allButAudio = 0.0, wall = 0.0;

    void addToCounters (benchmark::State& state, const std::string& suffix) const
    {
        state.counters["message_thread_pct" + suffix] = 100.0 * messageThread / wall;
        state.counters["all_but_audio_pct" + suffix] = 100.0 * allButAudio / wall;
    }
};

// Runs the message loop for one second of real-time audio and adds the CPU the message
// thread spent, and what all threads but the audio thread spent (the timer thread, and
// with a window the OpenGL thread), to the share.
void runOneSecond (const RealTimeAudio& audio, CpuShare& share)
{
    const auto messageStart = cpuSeconds (CLOCK_THREAD_CPUTIME_ID);
    const auto processStart = cpuSeconds (CLOCK_PROCESS_CPUTIME_ID);
    const auto audioStart = audio.getCpuSeconds();
    const auto wallStart = juce::Time::getMillisecondCounterHiRes();

    juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);

    share.wall += (juce::Time::getMillisecondCounterHiRes() - wallStart) * 1.0e-3;
    share.messageThread += cpuSeconds (CLOCK_THREAD_CPUTIME_ID) - messageStart;
    share.allButAudio += cpuSeconds (CLOCK_PROCESS_CPUTIME_ID) - processStart - (audio.getCpuSeconds() - audioStart);
}

void setDisplayTimers (Instances& instances, bool running)
{
    for (auto& processor : instances.processors)
    {
        // The display keeps its timer base private, as its framework base does.
        auto& timer = (juce::Timer&) *processor->getDbViewer();
        if (running)
            timer.startTimer (6);
        else
            timer.stopTimer();
    }
}

// The message loop used here polls, which costs a few percent by itself on an idle
// machine; so each iteration also runs a second with the display timers stopped, and
// the difference is what the displays cost.
void BM_DisplayInstancesWithoutWindow (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    Instances instances ((int) state.range (0));
    RealTimeAudio audio (instances.feeders);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    CpuShare running, stopped;
    for (auto _ : state)
    {
        setDisplayTimers (instances, true);
        runOneSecond (audio, running);
        setDisplayTimers (instances, false);
        runOneSecond (audio, stopped);
    }
    audio.stop();

    running.addToCounters (state, "");
    stopped.addToCounters (state, "_timers_stopped");
    state.counters["display_cost_message_thread_pct"] = 100.0 * (running.messageThread / running.wall - stopped.messageThread / stopped.wall);
    state.counters["display_cost_all_but_audio_pct"] = 100.0 * (running.allButAudio / running.wall - stopped.allButAudio / stopped.wall);
}
BENCHMARK (BM_DisplayInstancesWithoutWindow)->Arg (16)->Iterations (5)->Unit (benchmark::kMillisecond)->UseRealTime();

void BM_DisplayOneOpenWindow (benchmark::State& state)
{
    if (std::getenv ("DISPLAY") == nullptr)
    {
        state.SkipWithError ("needs an X display (run under xvfb-run)");
        return;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    Instances instances (1);
    std::unique_ptr<juce::AudioProcessorEditor> editor (instances.processors[0]->createEditor());
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);

    RealTimeAudio audio (instances.feeders);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    CpuShare share;
    for (auto _ : state)
        runOneSecond (audio, share);
    audio.stop();
    share.addToCounters (state, "");
}
BENCHMARK (BM_DisplayOneOpenWindow)->Iterations (3)->Unit (benchmark::kMillisecond)->UseRealTime();

// One repaint of the display at its normal size, in software, with every line shown.
void BM_DisplayPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    Instances instances (1);
    auto& processor = *instances.processors[0];
    for (auto index : { IsAutoTresholdVisible, IsAutoRatioVisible, IsAutonAttackVisible, IsAutoReleaseVisible })
        processor.getParameterList()[(size_t) index]->setValueNotifyingHost (1.0f);
    auto& screenSpeed = *processor.getParameterList()[ScreenSpeed];
    screenSpeed.setValueNotifyingHost (screenSpeed.convertTo0to1 ((float) state.range (0)));

    auto& display = *processor.getDbViewer();
    display.setSize (655, 293);
    for (int i = 0; i < 2000; ++i)
        instances.feeders[0]->runBlock (i % 7 == 0 ? 0.9f : 0.3f);

    juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        display.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_DisplayPaint)->Arg (325)->Arg (1024)->Unit (benchmark::kMicrosecond);

// The audio thread's share: the six records' pushes for one block.
void BM_DisplayPushesPerBlock (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    auto& display = *processor.getDbViewer();

    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, 0.5f * std::sin ((float) i * 0.05f));

    for (auto _ : state)
    {
        for (auto* list : { &display.tresholdHistory, &display.ratioHistory, &display.attackHistory, &display.releaseHistory })
            (*list)[0]->pushRepeated (0.25f, blockSize);
        display.pushInputBuffer (buffer);
        display.pushOutputBuffer (buffer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_DisplayPushesPerBlock);
} // namespace

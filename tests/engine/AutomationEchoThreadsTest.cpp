#include "engine/AutomationEcho.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Instances made and released on a host's own threads while the message thread runs the timer
// they share: the timer must never read one half made or half gone. A sanitizer build reports
// what a plain one may survive.

namespace
{
struct CountingListener final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}
    std::atomic<int> changes { 0 };
};

juce::AudioParameterFloat makeParameter() { return { juce::ParameterID { "level", 1 }, "Level", 0.0f, 1.0f, 0.5f }; }

// Threads that each make an echo, set it up as an instance does, write once and release it,
// over and over until told to stop.
class InstanceChurn
{
public:
    explicit InstanceChurn (int numThreads)
    {
        for (int t = 0; t < numThreads; ++t)
            threads.emplace_back ([this] {
                auto parameter = makeParameter();
                for (float value = 0.0f; ! stopping.load(); value = value > 0.5f ? 0.0f : 1.0f)
                {
                    AutomationEcho echo;
                    const int slot = echo.add (parameter);
                    echo.setShownCheck ([] { return true; });
                    echo.write (slot, value);
                    echo.publish();
                    ++cycles;
                }
            });
    }

    ~InstanceChurn()
    {
        stopping = true;
        for (auto& thread : threads)
            thread.join();
    }

    std::atomic<int> cycles { 0 };

private:
    std::atomic<bool> stopping { false };
    std::vector<std::thread> threads;
};

// Runs the message thread (this one) for a while, writing to the echo if there is one.
void runMessageThread (std::chrono::milliseconds duration, AutomationEcho* echo = nullptr, int slot = 0)
{
    const auto until = std::chrono::steady_clock::now() + duration;
    for (float value = 0.25f; std::chrono::steady_clock::now() < until; value = 1.0f - value)
    {
        if (echo != nullptr)
        {
            echo->write (slot, value);
            echo->publish();
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
}
} // namespace

TEST (AutomationEchoThreads, InstancesComeAndGoOnOtherThreadsWhileTheTimerRuns)
{
    auto shownParameter = makeParameter();
    CountingListener listener;
    shownParameter.addListener (&listener);

    {
        InstanceChurn churn (3);

        // One instance on screen keeps the timer at its fast rate meanwhile.
        {
            AutomationEcho onScreen;
            const int slot = onScreen.add (shownParameter);
            onScreen.setShownCheck ([] { return true; });
            runMessageThread (std::chrono::milliseconds (1500), &onScreen, slot);
        }
        EXPECT_GE (listener.changes.load(), 20) << "the instance on screen heard of its writes with the others coming and going";

        // Then only the ones that come and go: the last of them keeps leaving as a tick falls due.
        runMessageThread (std::chrono::milliseconds (1000));
        EXPECT_GT (churn.cycles.load(), 100);
    }

    // A new instance after all that is delivered to as the first was.
    const int before = listener.changes.load();
    {
        AutomationEcho again;
        const int slot = again.add (shownParameter);
        again.setShownCheck ([] { return true; });
        again.write (slot, 0.75f);
        again.publish();
        for (int i = 0; i < 100 && listener.changes.load() == before; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    EXPECT_EQ (listener.changes.load(), before + 1);
    shownParameter.removeListener (&listener);
}

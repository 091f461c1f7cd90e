#include "platform/QuietMessageThread.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

// The framework's plug-in message thread is only made by its plug-in wrappers; here a thread of
// the same name runs the queue the same way (look, and sleep a millisecond when nothing is
// ready), so the quieting can be watched in a process of its own.

#if JUCE_LINUX || JUCE_BSD
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
class PluginStyleMessageThread final : public juce::Thread
{
public:
    PluginStyleMessageThread() : juce::Thread (platform::QuietMessageThread::frameworkThreadName) {}

    void run() override
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        while (! threadShouldExit())
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }
};

// Waits for the flag, at most a generous while; false if it never came.
bool eventually (const std::atomic<bool>& flag)
{
    for (int i = 0; i < 5000 && ! flag.load(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return flag.load();
}

bool messageArrives()
{
    auto arrived = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([arrived] { *arrived = true; });
    return eventually (*arrived);
}

struct CountingTimer final : juce::Timer
{
    void timerCallback() override
    {
        if (++calls == 5)
            fired = true;
    }
    std::atomic<int> calls { 0 };
    std::atomic<bool> fired { false };
};

enum Outcome
{
    allWell = 0,
    messageLost,
    timerLost,
    threadDidNotStop,
    hostLoopDidNotEnd,
    messageLostAfterRestart,
    notStoppedAfterRelease
};

[[noreturn]] void runScenario()
{
    auto quiet = std::make_unique<platform::QuietMessageThread>();
    PluginStyleMessageThread thread;
    thread.startThread();
    std::this_thread::sleep_for (std::chrono::milliseconds (400)); // armed by now

    if (! messageArrives())
        std::exit (messageLost);
    {
        CountingTimer timer;
        timer.startTimer (10);
        if (! eventually (timer.fired))
            std::exit (timerLost);
        timer.stopTimer();
    }

    // A host's idle call takes over: the thread stops, this one runs the queue until nothing
    // is ready, which must come.
    if (! thread.stopThread (2000))
        std::exit (threadDidNotStop);
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    juce::MessageManager::callAsync ([] {});
    int looks = 0;
    while (juce::dispatchNextMessageOnSystemQueue (true))
        if (++looks > 100000)
            std::exit (hostLoopDidNotEnd);

    // And hands back.
    thread.startThread();
    std::this_thread::sleep_for (std::chrono::milliseconds (400));
    if (! messageArrives())
        std::exit (messageLostAfterRestart);

    // The last instance goes while the thread waits.
    quiet.reset();
    if (! messageArrives() || ! thread.stopThread (2000))
        std::exit (notStoppedAfterRelease);
    // The framework's threads end before the process does, which would otherwise tear its
    // statics down under them.
    juce::shutdownJuce_GUI();
    std::exit (allWell);
}
} // namespace

TEST (QuietMessageThread, QueueRunsAndHandsOverAsBefore)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (runScenario(), testing::ExitedWithCode (allWell), "")
        << "1: message lost, 2: timer lost, 3: thread did not stop, 4: a host's loop did not end, "
           "5: message lost after the restart, 6: not stopped after the release";
}
#endif

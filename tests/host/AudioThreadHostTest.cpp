#include "HostFixture.h"
#include "SystemCallCounter.h"

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#if defined(__linux__)
 #include <dirent.h>
#endif

// What the processing thread and the host's idle calls cost the system, measured as a host
// would see it.

namespace
{
constexpr int automaticModeSwitches[] = { 12, 18, 24, 30 }; // host indices of the four switches

// A wait that makes no system call (the clock is read without entering the kernel), so that
// the message thread can deliver meanwhile while the counter watches this thread.
void spinFor (std::chrono::microseconds duration)
{
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until)
    {
    }
}

#if defined(__linux__)
std::set<long> threadIdsOfThisProcess()
{
    std::set<long> ids;
    if (auto* tasks = opendir ("/proc/self/task"))
    {
        while (const auto* entry = readdir (tasks))
            if (entry->d_name[0] != '.')
                ids.insert (std::strtol (entry->d_name, nullptr, 10));
        closedir (tasks);
    }
    return ids;
}
#endif
} // namespace

// All four automatic modes running, with a level that changes every block: every block tells
// the host of four new values, the message thread passes them on to the listeners meanwhile,
// and the processing thread makes no system call after its first block.
TEST_F (HostTest, ProcessingThreadMakesNoSystemCall)
{
    if (! SystemCallCounter::isAvailable())
        GTEST_SKIP() << "counting system calls needs Linux on x86-64";

    for (const int index : automaticModeSwitches)
        plugin->setParameter (index, 1.0f);
    plugin->prepare (48000.0, 512);
    std::this_thread::sleep_for (std::chrono::milliseconds (100)); // the switches' attachments

    constexpr int numBlocks = 1000;
    StereoBuffers buffers (512);
    const int automationsBefore = plugin->getNumAutomationsElsewhere();
    bool installed = false;
    int systemCalls = -1, firstCall = -1;

    std::thread processing ([&] {
        installed = SystemCallCounter::installOnThisThread();
        double phase = 0.0;
        for (int block = 0; block <= numBlocks; ++block)
        {
            if (block == 1 && installed)
                SystemCallCounter::arm();

            buffers.fillSine (phase, 1000.0, 48000.0, 0.05f + 0.9f * (float) (block % 17) / 17.0f);
            plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), buffers.getNumSamples());
            if (block % 10 == 9)
                spinFor (std::chrono::microseconds (2000));
        }
        SystemCallCounter::disarm();
        systemCalls = SystemCallCounter::getCount();
        firstCall = SystemCallCounter::getFirstCallNumber();
    });
    plugin->setProcessingThread (processing.get_id());
    processing.join();

    ASSERT_TRUE (installed) << "the system refused the counting filter";
    EXPECT_EQ (systemCalls, 0) << "the first one: number " << firstCall;
    EXPECT_GE (plugin->getNumAutomationsOnProcessingThread(), 4 * numBlocks) << "every block tells the host";
    EXPECT_EQ (plugin->getNumAutomationsElsewhere(), automationsBefore) << "the listeners' delivery tells the host nothing more";
    EXPECT_TRUE (buffers.outputsWrittenAndFinite());
}

// With no editor open, a host's idle call leaves the plug-in's threads as they are.
TEST_F (HostTest, EditIdleWithoutEditorStartsNoThread)
{
#if defined(__linux__)
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    const auto before = threadIdsOfThisProcess();
    std::set<long> appeared;
    for (int call = 0; call < 40; ++call)
    {
        plugin->dispatch (effEditIdle);
        for (const long id : threadIdsOfThisProcess())
            if (before.count (id) == 0)
                appeared.insert (id);
    }
    EXPECT_TRUE (appeared.empty()) << appeared.size() << " threads appeared over 40 idle calls";
#else
    GTEST_SKIP() << "reads the thread list of /proc";
#endif
}

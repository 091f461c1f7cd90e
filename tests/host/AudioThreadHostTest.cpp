#include "HostFixture.h"
#include "SystemCallCounter.h"
#include "ThreadList.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#if defined(__linux__)
 #include <X11/Xlib.h>
#endif

// What the processing thread and the host's idle calls cost the system, measured as a host
// would see it.

namespace
{
constexpr int automaticModeSwitches[] = { 12, 18, 24, 30 }; // host indices of the four switches
} // namespace

// All four automatic modes running, with a level that changes every block: every block tells
// the host of four new values, and the processing thread makes no system call after its first
// block.
TEST_F (HostTest, ProcessingThreadMakesNoSystemCall)
{
    if (! SystemCallCounter::isAvailable())
        GTEST_SKIP() << "counting system calls needs Linux on x86-64 and no thread sanitizer";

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
        // Before its first block, so that none of that block's reports counts as elsewhere.
        plugin->setProcessingThread (std::this_thread::get_id());
        installed = SystemCallCounter::installOnThisThread();
        double phase = 0.0;
        for (int block = 0; block <= numBlocks; ++block)
        {
            if (block == 1 && installed)
                SystemCallCounter::arm();

            buffers.fillSine (phase, 1000.0, 48000.0, 0.05f + 0.9f * (float) (block % 17) / 17.0f);
            plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), buffers.getNumSamples());
            if (block % 10 == 9)
                SystemCallCounter::spin (std::chrono::microseconds (2000));
        }
        SystemCallCounter::disarm();
        systemCalls = SystemCallCounter::getCount();
        firstCall = SystemCallCounter::getFirstCallNumber();
    });
    processing.join();

    ASSERT_TRUE (installed) << "the system refused the counting filter";
    EXPECT_EQ (systemCalls, 0) << "the first one: number " << firstCall;
    EXPECT_GE (plugin->getNumAutomationsOnProcessingThread(), 4 * numBlocks) << "every block tells the host";
    EXPECT_EQ (plugin->getNumAutomationsElsewhere(), automationsBefore) << "only the processing thread tells the host";
    EXPECT_TRUE (buffers.outputsWrittenAndFinite());
}

// Nothing reads the transport, so no block asks the host for its time: some hosts work the
// answer out from their tempo map at every call.
TEST_F (HostTest, BlocksAskTheHostNothingAboutItsTransport)
{
    plugin->prepare (48000.0, 512);
    StereoBuffers buffers (512);
    double phase = 0.0;
    for (int block = 0; block < 100; ++block)
    {
        buffers.fillSine (phase, 1000.0, 48000.0, 0.5f);
        plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), buffers.getNumSamples());
    }
    EXPECT_EQ (plugin->getNumTimeRequests(), 0);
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

// An editor opened and closed through the host's calls, several times while blocks run with
// the new instance's automatic modes: its idle calls run the queue on the host's thread and come
// back, the controls hear of the modes' writes there without the host hearing of them twice, the
// processing thread makes no system call, and
// once the editor is closed the plug-in's own message thread runs the queue again without idle
// calls starting threads.
TEST_F (HostTest, EditorOpenedAndClosedWhileAudioRuns)
{
#if defined(__linux__)
    // A window on a bare X server fails in the framework; the script that runs a window
    // manager first says so.
    if (std::getenv ("DUSKHARROW_OWN_SCREEN") == nullptr)
        GTEST_SKIP() << "needs a screen with a window manager (tests/editor/window/run-with-window-manager.sh)";

    // The host's own window, which the editor goes into.
    auto* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    const auto parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1200, 800, 0, 0, 0);
    XMapWindow (display, parent);
    XSync (display, False);

    plugin->prepare (48000.0, 512);
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    const int automationsBefore = plugin->getNumAutomationsElsewhere();
    std::atomic<bool> running { true };
    bool counting = false;
    int systemCalls = 0, firstCall = -1;
    std::thread audio ([&] {
        plugin->setProcessingThread (std::this_thread::get_id());
        counting = SystemCallCounter::installOnThisThread();
        StereoBuffers buffers (512);
        double phase = 0.0;
        for (int block = 0; running.load(); ++block)
        {
            if (block == 1)
                SystemCallCounter::arm();
            buffers.fillSine (phase, 1000.0, 48000.0, 0.05f + 0.9f * (float) (block % 17) / 17.0f);
            plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), buffers.getNumSamples());
            SystemCallCounter::spin (std::chrono::microseconds (5000));
        }
        SystemCallCounter::disarm();
        systemCalls = SystemCallCounter::getCount();
        firstCall = SystemCallCounter::getFirstCallNumber();
    });

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        ASSERT_NE (plugin->dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 0) << "the editor did not open";
        for (int call = 0; call < 30; ++call)
        {
            plugin->dispatch (effEditIdle);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        plugin->dispatch (effEditClose);
        std::this_thread::sleep_for (std::chrono::milliseconds (300));

        const auto before = threadIdsOfThisProcess();
        for (int call = 0; call < 10; ++call)
            plugin->dispatch (effEditIdle);
        for (const long id : threadIdsOfThisProcess())
            EXPECT_EQ (before.count (id), 1u) << "a thread started by an idle call after the close";
    }

    running = false;
    audio.join();
    EXPECT_GT (plugin->getNumAutomationsOnProcessingThread(), 100);
    if (counting)
    {
        EXPECT_EQ (systemCalls, 0) << "by the processing thread, window open or not; the first one: number " << firstCall;
    }
    EXPECT_EQ (plugin->getNumAutomationsElsewhere(), automationsBefore);
    XDestroyWindow (display, parent);
    XCloseDisplay (display);
#else
    GTEST_SKIP() << "reads the thread list of /proc";
#endif
}

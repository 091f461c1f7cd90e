#include "HostFixture.h"
#include "PluginLibrary.h"
#include "VstInstance.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A host that uses its threads freely: instances made and closed on threads of its own while
// another instance plays with its automatic modes, editor calls out of order, and the library
// unloaded right after its last instance, while the plug-in's own message thread waits.

namespace
{
constexpr int automaticModeSwitches[] = { 12, 18, 24, 30 }; // host indices of the four switches

using Clock = std::chrono::steady_clock;

double secondsSince (Clock::time_point start)
{
    return std::chrono::duration<double> (Clock::now() - start).count();
}

// The host indices of the controls the automatic modes write, found by their names.
std::vector<int> automaticControls (VstInstance& instance)
{
    std::vector<int> found;
    for (const char* name : { "Treshold", "Ratio", "Attack", "Release" })
        for (int index = 0; index < instance.getEffect().numParams; ++index)
            if (instance.getText (effGetParamName, index) == name)
                found.push_back (index);
    return found;
}
} // namespace

// The host's calls for other instances (made, closed, idle and close-editor calls) come from
// three threads in turn, each call under the host's own lock as its user-interface code would
// hold it, while the first instance's blocks run on a thread of their own, its modes writing
// and the host setting the same controls from that thread too.
TEST_F (HostTest, InstancesComeAndGoOnOtherThreadsWhileOneRunsItsModes)
{
#if defined(_WIN32)
    // There the framework's message thread is the host's first user-interface thread, which
    // must keep running its window messages: instances made on threads that run none, while
    // that thread waits for them, hang in the framework.
    GTEST_SKIP() << "a Windows host makes its instances on a user-interface thread that runs its messages";
#endif
    const auto controls = automaticControls (*plugin);
    ASSERT_EQ (controls.size(), 4u);
    for (const int index : automaticModeSwitches)
        plugin->setParameter (index, 1.0f);
    plugin->prepare (48000.0, 512);

    std::atomic<bool> running { true };
    std::thread audio ([&] {
        plugin->setProcessingThread (std::this_thread::get_id());
        StereoBuffers buffers (512);
        double phase = 0.0;
        for (int block = 0; running.load(); ++block)
        {
            buffers.fillSine (phase, 1000.0, 48000.0, 0.05f + 0.9f * (float) (block % 17) / 17.0f);
            if (block % 7 == 0)
                plugin->setParameter (controls[(size_t) block % controls.size()], (float) (block % 11) / 10.0f);
            plugin->processReplacing (buffers.getInputs(), buffers.getOutputs(), buffers.getNumSamples());
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    std::mutex hostLock;
    std::atomic<int> opened { 0 }, failedToOpen { 0 };
    std::atomic<double> slowestCall { 0.0 };
    const auto timed = [&] (auto&& call) {
        const std::lock_guard<std::mutex> lock (hostLock);
        const auto start = Clock::now();
        call();
        const double seconds = secondsSince (start);
        if (seconds > slowestCall.load())
            slowestCall.store (seconds);
    };

    const int automationsBefore = plugin->getNumAutomationsOnProcessingThread();
    std::vector<std::thread> hostThreads;
    for (int t = 0; t < 3; ++t)
        hostThreads.emplace_back ([&, t] {
            for (int round = 0; round < 6; ++round)
            {
                std::unique_ptr<VstInstance> other;
                timed ([&] { other = openInstance(); });
                if (other == nullptr || ! other->isOpen())
                {
                    ++failedToOpen;
                    continue;
                }
                ++opened;
                timed ([&] {
                    other->dispatch (effEditClose); // never opened
                    other->dispatch (effEditIdle);
                    plugin->dispatch (effEditIdle);
                });
                if ((round + t) % 2 == 0)
                    timed ([&] { other->prepare (44100.0, 256); });
                std::this_thread::sleep_for (std::chrono::milliseconds (20 + 15 * t));
                timed ([&] { other.reset(); });
            }
        });
    for (auto& thread : hostThreads)
        thread.join();

    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    running = false;
    audio.join();

    EXPECT_EQ (opened.load(), 18);
    EXPECT_EQ (failedToOpen.load(), 0);
    EXPECT_LT (slowestCall.load(), 2.0) << "no call of the host's waits for long";
    EXPECT_GT (plugin->getNumAutomationsOnProcessingThread(), automationsBefore) << "the modes kept telling the host";
    EXPECT_TRUE (automaticControls (*plugin).size() == 4u) << "the instance still answers";
}

// The last instance closes while the plug-in's own message thread waits in its quiet sleep,
// and the library goes at once, three times over, on changing threads; each time the close
// and the unload end promptly, and a library loaded again works.
TEST (HostLibrary, UnloadedRightAfterItsLastInstanceWhileItsMessageThreadWaits)
{
    TemporaryFolder home;
    setHomeFolder (home.getPath());

    for (int round = 0; round < 3; ++round)
    {
        auto library = std::make_unique<PluginLibrary> (pluginPath());
        ASSERT_TRUE (library->isLoaded()) << library->getError();
        const auto entry = reinterpret_cast<VstEntryPoint> (library->findSymbol ("VSTPluginMain"));
        ASSERT_NE (entry, nullptr);

        std::unique_ptr<VstInstance> instance;
        std::thread ([&] { instance = std::make_unique<VstInstance> (entry); }).join();
        ASSERT_TRUE (instance->isOpen());
        std::this_thread::sleep_for (std::chrono::milliseconds (400)); // the message thread sleeps quietly by now

        double closeSeconds = 0.0, unloadSeconds = 0.0;
        std::thread ([&] {
            auto start = Clock::now();
            instance.reset();
            closeSeconds = secondsSince (start);
            start = Clock::now();
            library.reset();
            unloadSeconds = secondsSince (start);
        }).join();
        EXPECT_LT (closeSeconds, 1.0) << "round " << round;
        EXPECT_LT (unloadSeconds, 1.0) << "round " << round;
    }

    PluginLibrary library (pluginPath());
    ASSERT_TRUE (library.isLoaded());
    VstInstance instance (reinterpret_cast<VstEntryPoint> (library.findSymbol ("VSTPluginMain")));
    ASSERT_TRUE (instance.isOpen());
    SineRun run;
    run.totalSamples = 4800;
    run.measureSamples = 480;
    EXPECT_GT (processSine (instance, run), 0.0f);
}

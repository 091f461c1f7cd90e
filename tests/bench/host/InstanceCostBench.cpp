// Prints what instances of a build of the plug-in cost a host:
//   duskharrow_instance_bench [plug-in path]
// Each figure is taken in a process of its own (the program runs itself again), so that the
// first instance is the first in its process.
//   first instance: VSTPluginMain and effOpen of the first instance, and the resident memory
//     they add (the library is already loaded);
//   system calls: made by the processing thread over 1,000 blocks after the first, the four
//     automatic modes running, no window;
//   locks: mutex locks the processing thread takes over the same 1,000 blocks (the framework's
//     wrapper takes its callback lock once a block, around the processor);
//   idle threads: threads that appear over 100 effEditIdle calls with no editor open;
//   cores outside audio: CPU time of every thread but the processing one, per second of wall
//     time, with 1 and with 16 instances running 512-sample blocks at 48 kHz in real time and
//     the host's idle call at 50 Hz, no window (8 s, median of three runs); in brackets the same
//     without the host's thread that makes the idle calls.

#include "PluginLibrary.h"
#include "SystemCallCounter.h"
#include "ThreadList.h"
#include "VstInstance.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <pthread.h>
#include <memory>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Mutex locks taken on a watched thread: this program's own pthread_mutex_lock comes before the C
// library's for the plug-in too, and passes every call on.
namespace
{
thread_local bool lockWatched = false;
std::atomic<int> watchedLocks { 0 };
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using Lock = int (*) (pthread_mutex_t*);
    static const auto next = reinterpret_cast<Lock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    if (lockWatched)
        ++watchedLocks;
    return next (mutex);
}

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;
constexpr int automaticModeSwitches[] = { 12, 18, 24, 30 };

std::string pluginPath;

VstEntryPoint loadEntry (PluginLibrary& library)
{
    if (! library.isLoaded())
    {
        std::fprintf (stderr, "cannot load %s: %s\n", pluginPath.c_str(), library.getError().c_str());
        std::exit (2);
    }
    return reinterpret_cast<VstEntryPoint> (library.findSymbol ("VSTPluginMain"));
}

long residentKiB()
{
    long pages = 0, resident = 0;
    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (statm);
    }
    return resident * (sysconf (_SC_PAGESIZE) / 1024);
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1.0e-6 + (double) usage.ru_stime.tv_sec
           + usage.ru_stime.tv_usec * 1.0e-6;
}

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

struct Block
{
    Block()
    {
        for (int c = 0; c < 2; ++c)
        {
            inputs[c].resize (blockSize);
            outputs[c].resize (blockSize);
            inputPointers[c] = inputs[c].data();
            outputPointers[c] = outputs[c].data();
        }
    }

    // A 1 kHz sine whose level changes every block, so the automatic modes move.
    void fill (int index)
    {
        const float level = 0.05f + 0.9f * (float) (index % 17) / 17.0f;
        for (int i = 0; i < blockSize; ++i)
        {
            phase += 2.0 * 3.141592653589793 * 1000.0 / sampleRate;
            inputs[0][(size_t) i] = inputs[1][(size_t) i] = level * (float) std::sin (phase);
        }
    }

    std::vector<float> inputs[2], outputs[2];
    float* inputPointers[2] {};
    float* outputPointers[2] {};
    double phase = 0.0;
};

std::unique_ptr<VstInstance> openRunning (VstEntryPoint entry)
{
    auto instance = std::make_unique<VstInstance> (entry);
    for (const int index : automaticModeSwitches)
        instance->setParameter (index, 1.0f);
    instance->prepare (sampleRate, blockSize);
    return instance;
}

int measureFirstInstance()
{
    PluginLibrary library (pluginPath);
    const auto entry = loadEntry (library);
    const long before = residentKiB();
    const auto start = Clock::now();
    auto instance = std::make_unique<VstInstance> (entry);
    const auto elapsed = std::chrono::duration<double, std::milli> (Clock::now() - start).count();
    std::printf ("%.1f ms %.1f MB\n", elapsed, (double) (residentKiB() - before) / 1024.0);
    return 0;
}

int measureSystemCalls()
{
    PluginLibrary library (pluginPath);
    auto instance = openRunning (loadEntry (library));
    std::this_thread::sleep_for (std::chrono::milliseconds (100));

    int calls = -1;
    std::thread processing ([&] {
        if (! SystemCallCounter::installOnThisThread())
            return;
        Block block;
        for (int b = 0; b <= 1000; ++b)
        {
            if (b == 1)
                SystemCallCounter::arm();
            block.fill (b);
            instance->processReplacing (block.inputPointers, block.outputPointers, blockSize);
            // Real time for the message thread in between.
            if (b % 10 == 9)
                SystemCallCounter::spin (std::chrono::microseconds (2000));
        }
        SystemCallCounter::disarm();
        calls = SystemCallCounter::getCount();
    });
    processing.join();
    std::printf ("%d\n", calls);
    return 0;
}

int measureLocks()
{
    PluginLibrary library (pluginPath);
    auto instance = openRunning (loadEntry (library));
    std::this_thread::sleep_for (std::chrono::milliseconds (100));

    std::thread processing ([&] {
        Block block;
        for (int b = 0; b <= 1000; ++b)
        {
            lockWatched = b > 0;
            block.fill (b);
            instance->processReplacing (block.inputPointers, block.outputPointers, blockSize);
        }
        lockWatched = false;
    });
    processing.join();
    std::printf ("%d\n", watchedLocks.load());
    return 0;
}

int measureIdleThreads()
{
    PluginLibrary library (pluginPath);
    auto instance = std::make_unique<VstInstance> (loadEntry (library));
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    const auto before = threadIdsOfThisProcess();
    std::set<long> appeared;
    for (int call = 0; call < 100; ++call)
    {
        instance->dispatch (effEditIdle);
        for (const long id : threadIdsOfThisProcess())
            if (before.count (id) == 0)
                appeared.insert (id);
    }
    std::printf ("%zu\n", appeared.size());
    return 0;
}

int measureCoresOutsideAudio (int numInstances)
{
    PluginLibrary library (pluginPath);
    const auto entry = loadEntry (library);
    std::vector<std::unique_ptr<VstInstance>> instances;
    for (int i = 0; i < numInstances; ++i)
        instances.push_back (openRunning (entry));

    std::atomic<bool> running { true };
    std::atomic<double> processingCpu { 0.0 }; // the processing thread's own CPU time so far
    std::thread processing ([&] {
        std::vector<Block> blocks ((size_t) numInstances);
        const auto period = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));
        auto next = Clock::now();
        for (int b = 0; running.load(); ++b)
        {
            for (size_t i = 0; i < instances.size(); ++i)
            {
                blocks[i].fill (b);
                instances[i]->processReplacing (blocks[i].inputPointers, blocks[i].outputPointers, blockSize);
            }
            processingCpu = threadCpuSeconds();
            next += period;
            std::this_thread::sleep_until (next);
        }
    });

    // The host's idle call at 50 Hz, as hosts send it with no editor open.
    const auto idleFor = [&instances] (std::chrono::seconds duration) {
        const auto until = Clock::now() + duration;
        while (Clock::now() < until)
        {
            for (auto& instance : instances)
                instance->dispatch (effEditIdle);
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    };

    idleFor (std::chrono::seconds (1)); // settle
    const double processStart = processCpuSeconds(), processingStart = processingCpu.load(), hostStart = threadCpuSeconds();
    const auto start = Clock::now();
    idleFor (std::chrono::seconds (8));
    const double processEnd = processCpuSeconds(), processingEnd = processingCpu.load(), hostEnd = threadCpuSeconds();
    const double wall = std::chrono::duration<double> (Clock::now() - start).count();

    running = false;
    processing.join();
    const double outside = (processEnd - processStart) - (processingEnd - processingStart);
    std::printf ("%.4f (plug-in's own threads %.4f)\n", outside / wall, (outside - (hostEnd - hostStart)) / wall);
    return 0;
}

std::string runChild (const std::string& mode)
{
    char self[4096] = {};
    if (readlink ("/proc/self/exe", self, sizeof (self) - 1) <= 0)
        return "?";
    const std::string command = "'" + std::string (self) + "' " + mode + " '" + pluginPath + "' 2>/dev/null";
    std::string output;
    if (auto* child = popen (command.c_str(), "r"))
    {
        char line[256];
        while (std::fgets (line, sizeof (line), child) != nullptr)
            output += line;
        pclose (child);
    }
    while (! output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output.empty() ? "failed" : output;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc >= 3 && std::strncmp (argv[1], "--", 2) == 0)
    {
        pluginPath = argv[2];
        const TemporaryFolder home;
        setHomeFolder (home.getPath());
        const std::string mode = argv[1];
        if (mode == "--first-instance")
            return measureFirstInstance();
        if (mode == "--system-calls")
            return measureSystemCalls();
        if (mode == "--locks")
            return measureLocks();
        if (mode == "--idle-threads")
            return measureIdleThreads();
        if (mode == "--cores-1")
            return measureCoresOutsideAudio (1);
        if (mode == "--cores-16")
            return measureCoresOutsideAudio (16);
        return 2;
    }

    pluginPath = argc > 1 ? argv[1] : DUSKHARROW_VST_PATH;
    std::printf ("plug-in: %s\n", pluginPath.c_str());
    const struct
    {
        const char* mode;
        const char* figure;
    } figures[] = {
        { "--first-instance", "first instance in a process (time, resident memory)" },
        { "--system-calls", "system calls of the processing thread, 1,000 blocks, automatic modes" },
        { "--locks", "mutex locks of the processing thread, 1,000 blocks, automatic modes" },
        { "--idle-threads", "threads started by 100 effEditIdle calls, no editor" },
        { "--cores-1", "cores outside the audio thread, 1 instance, no window" },
        { "--cores-16", "cores outside the audio thread, 16 instances, no window" },
    };
    for (const auto& figure : figures)
    {
        // The core figures vary from run to run: the median of three, in a process each.
        const bool repeated = std::strncmp (figure.mode, "--cores", 7) == 0;
        std::vector<std::string> runs;
        for (int run = 0; run < (repeated ? 3 : 1); ++run)
            runs.push_back (runChild (figure.mode));
        std::sort (runs.begin(), runs.end(), [] (const std::string& a, const std::string& b) { return std::atof (a.c_str()) < std::atof (b.c_str()); });
        const auto& median = runs[runs.size() / 2];
        std::printf ("%-72s %s%s\n", figure.figure, median.c_str(), repeated ? " (median of 3)" : "");
        // The same for scripts, keyed by the mode: "= key figure".
        std::printf ("= %s %s\n", figure.mode + 2, median.c_str());
        std::fflush (stdout);
    }
    return 0;
}

// The plug-in as a host runs it: the built library loaded with dlopen and timed inside
// processReplacing, in nanoseconds per stereo frame at 48 kHz. Given several libraries
// (--plugin=label=path, e.g. today's build and an older one) it runs them interleaved,
// each run in a process of its own (two builds of the plug-in in one process would share
// their unique symbols), and ends with a table of the figures side by side.
// --repetitions=N sets how many runs each library gets (3); other arguments go to the
// benchmark library.
#include "tests/bench/BenchMusic.h"
#include "tests/host/PluginLibrary.h"
#include "tests/host/VstInstance.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Host indices of the controls the roads set.
enum HostIndex
{
    treshold = 0, attack = 1, release = 2, ratio = 3, outputGain = 4, inputGain = 5, mix = 6, bypass = 8,
    isAutoTreshold = 12, isAutoRatio = 18, isAutoAttack = 24, isAutoRelease = 30,
    preamp = 33, limiter = 34, autoMakeup = 35
};

enum class Road
{
    newInstance,        // as it opens: the factory preset with the preamp, auto make-up and automatic modes
    newInstanceNoPreamp, // the same with the preamp off: the difference is the preamp's cost
    compressorPath      // the compressor alone, compressing
};

const char* nameOf (Road road)
{
    switch (road)
    {
        case Road::newInstance: return "NewInstance";
        case Road::newInstanceNoPreamp: return "NewInstanceNoPreamp";
        case Road::compressorPath: return "CompressorPath";
    }
    return "";
}

struct Plugin
{
    std::string label, path;
};

// The library of this process's run, loaded in the child that runs it.
VstEntryPoint runningEntry = nullptr;

constexpr int musicSamples = 4 * 48000;

const std::array<std::vector<float>, 2>& music()
{
    static const auto signal = benchMusic::make (musicSamples);
    return signal;
}

// Blocks with pauses, so that the plug-in's message thread delivers what the host set.
void settle (VstInstance& instance, int blockSize)
{
    std::vector<float> out0 ((size_t) blockSize), out1 ((size_t) blockSize);
    float* outputs[] { out0.data(), out1.data() };
    for (int block = 0; block < 30; ++block)
    {
        const size_t start = (size_t) ((block * blockSize) % (musicSamples - blockSize));
        float* inputs[] { const_cast<float*> (music()[0].data() + start), const_cast<float*> (music()[1].data() + start) };
        instance.processReplacing (inputs, outputs, blockSize);
        std::this_thread::sleep_for (std::chrono::milliseconds (3));
    }
}

void setUpRoad (VstInstance& instance, Road road, int blockSize)
{
    instance.prepare (benchMusic::sampleRate, blockSize);
    if (road == Road::newInstanceNoPreamp)
        instance.setParameter (preamp, 0.0f);

    if (road == Road::compressorPath)
    {
        // The modes go off first: each puts its control back once its switch has arrived.
        for (const auto index : { isAutoTreshold, isAutoRatio, isAutoAttack, isAutoRelease })
            instance.setParameter (index, 0.0f);
        settle (instance, blockSize);

        // -30 dB, 4:1, all wet, no gain stages.
        const struct { int index; float normalised; } settings[] = {
            { treshold, 0.4f }, { ratio, 0.2f }, { attack, 0.1f }, { release, 0.2f }, { mix, 1.0f },
            { inputGain, 0.5f }, { outputGain, 0.5f }, { bypass, 0.0f },
            { preamp, 0.0f }, { limiter, 0.0f }, { autoMakeup, 0.0f },
        };
        for (const auto& s : settings)
            instance.setParameter (s.index, s.normalised);
    }
    settle (instance, blockSize);
}

void runRoad (benchmark::State& state, Road road, int blockSize)
{
    const TemporaryFolder home;
    setHomeFolder (home.getPath());
    VstInstance instance (runningEntry);
    if (! instance.isOpen())
    {
        state.SkipWithError ("the plug-in did not open");
        return;
    }
    setUpRoad (instance, road, blockSize);

    std::vector<float> out0 ((size_t) blockSize), out1 ((size_t) blockSize);
    float* outputs[] { out0.data(), out1.data() };
    const int blocksInMusic = musicSamples / blockSize;
    int position = 0;

    for (auto _ : state)
    {
        const size_t start = (size_t) position * (size_t) blockSize;
        float* inputs[] { const_cast<float*> (music()[0].data() + start), const_cast<float*> (music()[1].data() + start) };
        instance.processReplacing (inputs, outputs, blockSize);
        benchmark::DoNotOptimize (out0.data());
        benchmark::ClobberMemory();
        position = position + 1 < blocksInMusic ? position + 1 : 0;
    }

    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The console's report; each run's figure also goes to the parent through a pipe.
class PipeReporter : public benchmark::ConsoleReporter
{
public:
    explicit PipeReporter (int fd) : pipe (fd) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && ! run.error_occurred)
                if (const auto counter = run.counters.find ("per_frame"); counter != run.counters.end())
                {
                    const auto line = run.run_name.function_name + " " + std::to_string (counter->second.value * 1.0e9) + "\n";
                    if (write (pipe, line.data(), line.size()) != (ssize_t) line.size())
                        std::fprintf (stderr, "could not hand a figure over\n");
                }
    }

private:
    int pipe;
};

// The figures of all runs, by benchmark.
class Figures
{
public:
    void add (const std::string& text)
    {
        size_t start = 0;
        while (start < text.size())
        {
            const auto end = text.find ('\n', start);
            const auto line = text.substr (start, end - start);
            if (const auto space = line.rfind (' '); space != std::string::npos)
                samples[line.substr (0, space)].push_back (std::stod (line.substr (space + 1)));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }

    // Median of the runs, ns per stereo frame; negative when the benchmark did not run.
    [[nodiscard]] double perFrame (const std::string& label, Road road, int blockSize) const
    {
        const auto found = samples.find (benchmarkName (label, road, blockSize));
        if (found == samples.end() || found->second.empty())
            return -1.0;
        auto values = found->second;
        std::sort (values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    }

    static std::string benchmarkName (const std::string& label, Road road, int blockSize)
    {
        return "BM_Vst" + std::string (nameOf (road)) + "/" + label + "/block:" + std::to_string (blockSize);
    }

private:
    std::map<std::string, std::vector<double>> samples;
};

constexpr int smallBlock = 32, largeBlock = 512;

// Per block beyond the per-frame cost, from the two block sizes: t(n) = fixed + n * perFrame.
double perBlockCost (const Figures& reporter, const std::string& label, Road road)
{
    const double small = reporter.perFrame (label, road, smallBlock) * smallBlock;
    const double large = reporter.perFrame (label, road, largeBlock) * largeBlock;
    const double perFrame = (large - small) / (largeBlock - smallBlock);
    return small - smallBlock * perFrame;
}

void printGoals (const Figures& reporter, const std::vector<Plugin>& plugins)
{
    std::printf ("\nMedians of the repetitions, ns per stereo frame at 48 kHz inside processReplacing (per block: ns)\n");
    std::printf ("%-56s", "");
    for (const auto& plugin : plugins)
        std::printf ("%12s", plugin.label.c_str());
    std::printf ("%12s\n", "goal");

    // The same figures, one a line, for scripts: "= label key value".
    std::string figureLines;
    const auto row = [&] (const char* key, const char* name, const char* goal, auto&& figure) {
        std::printf ("%-56s", name);
        for (const auto& plugin : plugins)
        {
            const double value = figure (plugin.label);
            std::printf ("%12.1f", value);
            figureLines += "= " + plugin.label + " " + key + " " + std::to_string (value) + "\n";
        }
        std::printf ("%12s\n", goal);
    };

    const auto frame = [&] (Road road, int block) { return [&, road, block] (const std::string& l) { return reporter.perFrame (l, road, block); }; };
    row ("new_instance", "new instance, 512-sample blocks", "<= 18", frame (Road::newInstance, largeBlock));
    row ("preamp", "  of it the preamp (new instance less preamp off)", "<= 7", [&] (const std::string& l) {
        return reporter.perFrame (l, Road::newInstance, largeBlock) - reporter.perFrame (l, Road::newInstanceNoPreamp, largeBlock);
    });
    row ("compressor_path", "compressor path, 512-sample blocks", "<= 9", frame (Road::compressorPath, largeBlock));
    for (const auto road : { Road::compressorPath, Road::newInstance })
    {
        const std::string title = road == Road::compressorPath ? "compressor path" : "new instance";
        const std::string key = nameOf (road);
        row ((key + "_per_block").c_str(), (title + ": per block beyond the per-frame cost").c_str(), "<= 150",
             [&] (const std::string& l) { return perBlockCost (reporter, l, road); });
        row ((key + "_32_against_512").c_str(), (title + ": 32-sample block against 512, per frame").c_str(), "<= 1.3", [&] (const std::string& l) {
            return reporter.perFrame (l, road, smallBlock) / reporter.perFrame (l, road, largeBlock);
        });
    }
    std::printf ("\n%s", figureLines.c_str());
}

// --plugin=label=path, any number of times, and --repetitions=N; the arguments left go
// to the benchmark library.
std::vector<Plugin> takeArguments (int& argc, char** argv, int& repetitions)
{
    std::vector<Plugin> plugins;
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument.rfind ("--repetitions=", 0) == 0)
        {
            repetitions = std::max (1, std::atoi (argument.c_str() + 14));
            continue;
        }
        const std::string prefix = "--plugin=";
        if (argument.rfind (prefix, 0) != 0)
        {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string value = argument.substr (prefix.size());
        const auto equals = value.find ('=');
        Plugin plugin;
        plugin.label = equals == std::string::npos ? "plugin" + std::to_string (plugins.size()) : value.substr (0, equals);
        plugin.path = equals == std::string::npos ? value : value.substr (equals + 1);
        plugins.push_back (plugin);
    }
    argc = kept;

    if (plugins.empty())
        plugins.push_back ({ "this", DUSKHARROW_VST_PATH });
    return plugins;
}

void registerRoads (const std::string& label)
{
    for (const auto road : { Road::newInstance, Road::newInstanceNoPreamp, Road::compressorPath })
        for (const int block : { smallBlock, largeBlock })
        {
            const auto name = Figures::benchmarkName (label, road, block);
            benchmark::RegisterBenchmark (name.c_str(), [road, block] (benchmark::State& state) {
                if (runningEntry == nullptr)
                    state.SkipWithError ("no entry point");
                else
                    runRoad (state, road, block);
            })->MinTime (0.3);
        }
}

// One run of every road of one library, in a child process; answers its figures.
std::string runInChild (const Plugin& plugin, int argc, char** argv)
{
    int fds[2];
    if (pipe (fds) != 0)
        return {};

    std::fflush (stdout);
    const pid_t child = fork();
    if (child == 0)
    {
        close (fds[0]);
        const PluginLibrary library (plugin.path);
        if (! library.isLoaded())
        {
            std::fprintf (stderr, "cannot load %s: %s\n", plugin.path.c_str(), library.getError().c_str());
            _exit (1);
        }
        runningEntry = reinterpret_cast<VstEntryPoint> (library.findSymbol ("VSTPluginMain"));
        registerRoads (plugin.label);

        std::vector<char*> arguments { argv[0] };
        for (int i = 1; i < argc; ++i)
            arguments.push_back (argv[i]);
        int count = (int) arguments.size();
        benchmark::Initialize (&count, arguments.data());
        PipeReporter reporter (fds[1]);
        benchmark::RunSpecifiedBenchmarks (&reporter);
        std::fflush (stdout);
        _exit (0);
    }

    close (fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read (fds[0], buffer, sizeof (buffer))) > 0;)
        text.append (buffer, (size_t) got);
    close (fds[0]);
    if (child > 0)
        waitpid (child, nullptr, 0);
    return text;
}
} // namespace

int main (int argc, char** argv)
{
    int repetitions = 3;
    const auto plugins = takeArguments (argc, argv, repetitions);

    // The libraries take turns, in another order each time round.
    Figures figures;
    for (int round = 0; round < repetitions; ++round)
        for (size_t k = 0; k < plugins.size(); ++k)
            figures.add (runInChild (plugins[(k + (size_t) round) % plugins.size()], argc, argv));

    printGoals (figures, plugins);
    return 0;
}

#include "TestHelpers.h"
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A host creating an instance on a machine that already has the preset tree: ten factory
// files rewritten, "Bass Boss" found and loaded. Destruction is not timed.
void newProcessorRewritingTheTree (benchmark::State& state)
{
    const ScopedTempHome home;
    std::make_unique<VantrelCompressorAudioProcessor>().reset();

    for (auto _ : state)
    {
        auto processor = std::make_unique<VantrelCompressorAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());

        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}

// The first instance on a machine: the folders are created as well.
void newProcessorCreatingTheTree (benchmark::State& state)
{
    const ScopedTempHome home;

    for (auto _ : state)
    {
        auto processor = std::make_unique<VantrelCompressorAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());

        state.PauseTiming();
        processor.reset();
        home.getDocuments().deleteRecursively();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK (newProcessorRewritingTheTree)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (newProcessorCreatingTheTree)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);

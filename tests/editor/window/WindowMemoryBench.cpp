// Prints what reopening the editor costs in memory: the heap the process holds after 5 and
// after 50 open/close cycles, and the growth per cycle, at each size, as shipped and with
// OpenGL kept on a software driver. A benchmark, not a test: run it through
// run-with-window-manager.sh, with the number of cycles as an optional argument (default 50).

#include "MemoryUse.h"
#include "TestHelpers.h"

#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "engine/PluginProcessor.h"

#include <cstdio>

namespace
{
void measureCycles (VantrelCompressorAudioProcessor& processor, int sizeState, bool keepOpenGL, int cycles)
{
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (keepOpenGL);
    processor.getSizeState() = sizeState;

    constexpr int warmUp = 5;
    long long heapAfterWarmUp = 0, rssAfterWarmUp = 0;
    int width = 0, height = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle)
    {
        openAndCloseEditor (processor, width, height);
        if (cycle == warmUp)
        {
            heapAfterWarmUp = heapBytesInUse();
            rssAfterWarmUp = residentBytes();
        }
    }

    const auto heapGrowth = heapBytesInUse() - heapAfterWarmUp;
    const auto rssGrowth = residentBytes() - rssAfterWarmUp;
    const auto perCycle = [cycles] (long long bytes) { return (double) bytes / (cycles - warmUp) / 1024.0; };
    std::printf ("window %d x %d%-14s heap +%8.1f KB/cycle, resident +%8.1f KB/cycle (cycles %d to %d)\n", width,
                 height, keepOpenGL ? ", OpenGL kept" : "", perCycle (heapGrowth), perCycle (rssGrowth), warmUp, cycles);
    std::fflush (stdout);
    VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (false);
}
} // namespace

int main (int argc, char** argv)
{
    const auto cycles = argc > 1 ? juce::jmax (10, juce::String (argv[1]).getIntValue()) : 50;

    const juce::ScopedJuceInitialiser_GUI juce;
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;

    for (const auto sizeState : { 0, 1 })
        for (const auto keepOpenGL : { false, true })
            measureCycles (processor, sizeState, keepOpenGL, cycles);
    return 0;
}

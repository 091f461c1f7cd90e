/*
 * Runs the same open-and-close loop once per OpenGL mode, each with its own heap baseline, and
 * passes only if both stay within the limit.
 */
#include "ReopenScene.h"
#include "MemoryUse.h"
#include "WindowTestSupport.h"

#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "engine/PluginProcessor.h"

bool runReopenScene (VantrelCompressorAudioProcessor& processor)
{
    // Growth counts over 45 cycles, so a steady leak of more than about 91 KB per cycle (4096 /
    // 45) fails.
    constexpr int warmUp = 5, cycles = 50;
    // A framebuffer of the smaller window alone is 2.1 MB.
    constexpr long long allowedGrowth = 4 * 1024 * 1024;

    processor.getSizeState() = 0;
    auto ok = true;
    for (const auto keepOpenGL : { false, true })
    {
        VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (keepOpenGL);
        long long heapAfterWarmUp = 0;
        int width = 0, height = 0;
        for (int cycle = 1; cycle <= cycles; ++cycle)
        {
            openAndCloseEditor (processor, width, height);
            if (cycle == warmUp)
                heapAfterWarmUp = heapBytesInUse();
        }
        const auto growth = heapBytesInUse() - heapAfterWarmUp;
        // Set on the class, not on one editor, so it is put back before the next mode or scene.
        VantrelCompressorAudioProcessorEditor::keepOpenGLOnSoftwareDrivers (false);

        // check stands left of && so its line prints even after the first mode failed.
        ok = check (growth <= allowedGrowth, juce::String (keepOpenGL ? "OpenGL kept" : "as shipped") + ": the heap grew "
                                                 + juce::String ((double) growth / (1024.0 * 1024.0), 1)
                                                 + " MB from the 5th to the 50th open and close (at most 4)")
             && ok;
    }
    return ok;
}

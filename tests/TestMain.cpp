#include "engine/BlockKernels.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // DUSKHARROW_TEST_KERNELS=baseline: the run takes the baseline build of the block
    // kernels even where the processor has a faster one.
    if (const char* kernels = std::getenv ("DUSKHARROW_TEST_KERNELS"); kernels != nullptr && std::strcmp (kernels, "baseline") == 0)
        blockKernels::useBuild (blockKernels::Build::baseline);

    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

#pragma once

#include <atomic>

// Written by the audio thread once per block, read by the meters on the message
// thread. Linear amplitudes. The meters take the address of a left value and read the
// right one from the field that follows, so the pairs stay adjacent.
struct MeterTaps
{
    std::atomic<float> inputRmsLeft { 0.0f };
    std::atomic<float> inputRmsRight { 0.0f };
    std::atomic<float> outputRmsLeft { 0.0f };
    std::atomic<float> outputRmsRight { 0.0f };
    std::atomic<float> inputPeakLeft { 0.0f };
    std::atomic<float> inputPeakRight { 0.0f };
    std::atomic<float> outputPeakLeft { 0.0f };
    std::atomic<float> outputPeakRight { 0.0f };
};

static_assert (std::atomic<float>::is_always_lock_free);
static_assert (sizeof (MeterTaps) == 8 * sizeof (float), "the meters step from a left value to the right one");

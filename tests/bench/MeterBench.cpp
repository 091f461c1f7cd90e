// What a level meter costs the message thread: one 8 ms tick of both bars and, when the
// levels move, one paint of the whole meter at each window size.

#include "engine/MeterTaps.h"
#include "look/LevelMeter.h"

#include <benchmark/benchmark.h>

namespace
{
void tickBoth (LevelMeter& meter)
{
    meter.getBand (0).timerCallback();
    meter.getBand (1).timerCallback();
}

void BM_MeterTickAndPaint (benchmark::State& state)
{
    MeterTaps taps;
    LevelMeter meter (&taps.inputRmsLeft, &taps.inputPeakLeft);
    const auto width = (int) state.range (0), height = (int) state.range (1);
    meter.setSize (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);

    int n = 0;
    for (auto _ : state)
    {
        const auto level = 0.2f + 0.6f * (float) (n++ % 50) / 50.0f;
        taps.inputRmsLeft.store (level);
        taps.inputRmsRight.store (level * 0.8f);
        taps.inputPeakLeft.store (level * 1.4f);
        taps.inputPeakRight.store (level * 1.2f);
        tickBoth (meter);
        juce::Graphics g (image);
        meter.paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_MeterTickAndPaint)->Args ({ 99, 253 })->Args ({ 129, 330 })->Unit (benchmark::kMicrosecond);

// In silence, once the bars have fallen, a tick asks for no paint.
void BM_MeterTickSilent (benchmark::State& state)
{
    MeterTaps taps;
    LevelMeter meter (&taps.inputRmsLeft, &taps.inputPeakLeft);
    meter.setSize (99, 253);
    for (auto _ : state)
        tickBoth (meter);
}
BENCHMARK (BM_MeterTickSilent)->Unit (benchmark::kNanosecond);
} // namespace

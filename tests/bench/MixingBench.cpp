// What the mixing row costs the message thread: one paint of the whole row at each window
// size, and one automatic write of a knob's parameter followed through its attachments.

#include "TestHelpers.h"

#include "editor/MixingComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
void switchModes (VantrelCompressorAudioProcessor& processor, float value)
{
    for (const auto index : { IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease })
        processor.getParameterList()[(size_t) index]->setValueNotifyingHost (value);
}

void BM_MixingRowPaint (benchmark::State& state)
{
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    switchModes (processor, state.range (1) != 0 ? 1.0f : 0.0f);
    MixingComponent mixing (processor);
    const auto enlarged = state.range (0) != 0;
    mixing.setBounds (0, 0, enlarged ? 852 : 655, enlarged ? 186 : 143);
    juce::Image image (juce::Image::ARGB, mixing.getWidth(), mixing.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        mixing.paintEntireComponent (g, true);
    }
    state.SetLabel (juce::String (mixing.getWidth()).toStdString() + " px, modes "
                    + (state.range (1) != 0 ? "on" : "off"));
}
BENCHMARK (BM_MixingRowPaint)->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 1, 1 })->Unit (benchmark::kMicrosecond);

// As the engine writes a parameter while its mode runs; the knob, its readout and the
// display's drawers follow on the message thread.
void BM_AutomaticWriteFollowed (benchmark::State& state)
{
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    switchModes (processor, 1.0f);
    MixingComponent mixing (processor);
    mixing.setBounds (0, 0, 655, 143);
    auto& treshold = *processor.getParameterList()[Treshold];

    auto value = 0.0f;
    for (auto _ : state)
    {
        value = value > 0.9f ? 0.1f : value + 0.01f;
        treshold.setValueNotifyingHost (value);
    }
}
BENCHMARK (BM_AutomaticWriteFollowed)->Unit (benchmark::kMicrosecond);
} // namespace

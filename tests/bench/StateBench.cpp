#include "TestHelpers.h"
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace
{
// The processor's own state, as text, with an edit; then as the blob a host hands back.
juce::MemoryBlock editedState (VantrelCompressorAudioProcessor& processor, const std::function<void (juce::XmlElement&)>& edit)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    edit (*xml);
    block.reset();
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

void restoreRepeatedly (benchmark::State& state, const std::function<void (juce::XmlElement&)>& edit)
{
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    const auto blob = editedState (processor, edit);
    state.counters["bytes"] = (double) blob.getSize();

    for (auto _ : state)
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

void restoreOwnState (benchmark::State& state)
{
    restoreRepeatedly (state, [] (juce::XmlElement&) {});
}

// The most references the bounds let through: a folder path of "<" written as "&lt;".
void restoreStateWithMostReferences (benchmark::State& state)
{
    restoreRepeatedly (state, [&state] (juce::XmlElement& xml) {
        xml.setAttribute ("Open_Save_Dir", "/" + juce::String::repeatedString ("<", (int) state.range (0)));
    });
}

// The most attributes the bounds let through.
void restoreStateWithMostAttributes (benchmark::State& state)
{
    restoreRepeatedly (state, [] (juce::XmlElement& xml) {
        for (int i = xml.getNumAttributes(); i < 1022; ++i)
            xml.setAttribute ("a" + juce::String (i), 1);
    });
}

// The longest text the bounds let through, a folder path without references.
void restoreLongestAcceptedState (benchmark::State& state)
{
    restoreRepeatedly (state, [] (juce::XmlElement& xml) {
        xml.setAttribute ("Open_Save_Dir", "/" + juce::String::repeatedString ("a", 1040000));
    });
}

// Just over the bound: refused after one scan of the bytes.
void refuseOversizedState (benchmark::State& state)
{
    restoreRepeatedly (state, [] (juce::XmlElement& xml) {
        xml.setAttribute ("Open_Save_Dir", "/" + juce::String::repeatedString ("a", 1050000));
    });
}
} // namespace

BENCHMARK (restoreOwnState)->Unit (benchmark::kMicrosecond);
BENCHMARK (restoreStateWithMostReferences)->Unit (benchmark::kMillisecond)->Arg (16000)->Arg (98290);
BENCHMARK (restoreStateWithMostAttributes)->Unit (benchmark::kMillisecond);
BENCHMARK (restoreLongestAcceptedState)->Unit (benchmark::kMillisecond);
BENCHMARK (refuseOversizedState)->Unit (benchmark::kMillisecond);

#include "BlockFeeder.h"
#include "TestHelpers.h"

#include "editor/VantrelDbViewerComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Meant for the sanitizer builds: the audio thread writes the records while the message
// thread resizes them and paints. Under ThreadSanitizer or AddressSanitizer a fault in
// the hand-over is reported here; in a plain build it checks the rings stay in bounds.
TEST (DbViewerStress, BlocksRunWhileTheMessageThreadResizesAndPaints)
{
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    auto& display = *processor.getDbViewer();
    display.setSize (655, 293);

    // Every line shown, so that painting reads every record.
    for (auto index : { IsAutoTresholdVisible, IsAutoRatioVisible, IsAutonAttackVisible, IsAutoReleaseVisible })
        processor.getParameterList()[(size_t) index]->setValueNotifyingHost (1.0f);

    // Short blocks, so that points complete often and the write index sweeps the ring.
    LiveAudio audio (processor, 44100.0, 64, 0.0, [] (long n) { return (n % 50) < 25 ? 0.9f : 0.1f; });

    auto& screenSpeed = *processor.getParameterList()[ScreenSpeed];
    juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
    const float lengths[] = { 325.0f, 1024.0f, 600.5f, 326.0f, 1000.0f };

    // Long enough for the writer to wrap several times at the shortest length, and for
    // every length to come round twice even where a sanitizer slows painting down.
    const auto until = juce::Time::getMillisecondCounterHiRes() + 1500.0;
    const auto minimumRounds = 2 * (int) std::size (lengths);
    int round = 0;
    bool outOfBounds = false;
    while (juce::Time::getMillisecondCounterHiRes() < until || audio.blocksRun() < 200 || round < minimumRounds)
    {
        screenSpeed.setValueNotifyingHost (screenSpeed.convertTo0to1 (lengths[round++ % std::size (lengths)]));
        juce::Graphics g (image);
        display.paintEntireComponent (g, true);

        for (auto* list : { &display.inputHistory, &display.outputHistory, &display.tresholdHistory })
        {
            const auto& record = *(*list)[0];
            outOfBounds = outOfBounds || record.getNextSample() >= record.getSize();
        }
    }

    audio.stop();

    EXPECT_FALSE (outOfBounds);
    EXPECT_GT (audio.blocksRun(), 200);
}
} // namespace

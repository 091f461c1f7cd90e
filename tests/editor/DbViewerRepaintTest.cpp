#include "BlockFeeder.h"
#include "RepaintRecorder.h"
#include "TestHelpers.h"

#include "editor/VantrelDbViewerComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The display's 6 ms timer asks for a frame only when the picture has changed.
class DbViewerRepaintTest : public testing::Test
{
protected:
    DbViewerRepaintTest()
    {
        window.setBounds (0, 0, 700, 300);
        window.setVisible (true);
        window.setCachedComponentImage (recorder);
        display.setBounds (0, 0, 655, 293);
        window.addAndMakeVisible (display);
        repaintsWithin (50);
    }

    ~DbViewerRepaintTest() override { window.removeChildComponent (&display); }

    // Repaints that reach the window while the message loop runs for a few timer ticks.
    int repaintsWithin (int milliseconds)
    {
        recorder->clear();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        return recorder->count;
    }

    void setPlain (int index, float value)
    {
        auto& parameter = *processor.getParameterList()[(size_t) index];
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    void toggle (int index)
    {
        auto& parameter = *processor.getParameterList()[(size_t) index];
        parameter.setValueNotifyingHost (parameter.getValue() > 0.5f ? 0.0f : 1.0f);
    }

    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    VantrelDbViewerComponent& display = *processor.getDbViewer();
    BlockFeeder feeder { processor, 44100.0, 512 };
    juce::Component window;
    RepaintRecorder* recorder = new RepaintRecorder (window); // owned by window
};

TEST_F (DbViewerRepaintTest, RepaintsWhenAndOnlyWhenAPointCompletes)
{
    EXPECT_EQ (repaintsWithin (60), 0) << "nothing changed";

    // Four blocks of 512 make a point of 2048: most blocks only widen the open point.
    int points = 0;
    for (int block = 0; block < 8; ++block)
    {
        const auto before = display.outputHistory[0]->getNextSample();
        feeder.runBlock (0.5f);
        const auto completed = display.outputHistory[0]->getNextSample() != before;
        points += completed ? 1 : 0;

        const auto repaints = repaintsWithin (40);
        if (completed)
            EXPECT_GE (repaints, 1) << "block " << block;
        else
            EXPECT_EQ (repaints, 0) << "block " << block;
    }
    EXPECT_EQ (points, 2);
}

TEST_F (DbViewerRepaintTest, RepaintsWhenWhatItDrawsIsChanged)
{
    const std::pair<const char*, std::function<void()>> changes[] {
        { "a parameter line switched", [this] { toggle (IsAutoTresholdVisible); } },
        { "a parameter line switched back", [this] { toggle (IsAutoTresholdVisible); } },
        { "a shorter history", [this] { setPlain (ScreenSpeed, 500.0f); } },
        { "silence restarting the points", [this] { feeder.runBlock (0.0f); feeder.runBlock (0.5f); } },
    };

    for (const auto& [what, change] : changes)
    {
        change();
        EXPECT_GE (repaintsWithin (40), 1) << what;
        EXPECT_EQ (repaintsWithin (40), 0) << what << ", then nothing";
    }
}
} // namespace

namespace
{
TEST_F (DbViewerRepaintTest, KeepsItsPictureOnlyWhileAWindowShowsIt)
{
    // Dozens of instances may run without a window: none of them holds an image then.
    EXPECT_NE (display.getCachedComponentImage(), nullptr);
    window.removeChildComponent (&display);
    EXPECT_EQ (display.getCachedComponentImage(), nullptr);
    window.addAndMakeVisible (display);
    EXPECT_NE (display.getCachedComponentImage(), nullptr);
}
} // namespace

namespace
{
TEST_F (DbViewerRepaintTest, TicksOnlyWhileAWindowOnScreenHoldsIt)
{
    EXPECT_TRUE (display.isTicking());

    // Off screen the history records, but nothing ticks or repaints; back on screen what
    // was recorded shows at once.
    display.setWindowOnScreen (false);
    EXPECT_FALSE (display.isTicking());
    const auto before = display.outputHistory[0]->getNextSample();
    for (int block = 0; block < 8; ++block)
        feeder.runBlock (0.5f);
    EXPECT_NE (display.outputHistory[0]->getNextSample(), before);
    EXPECT_EQ (repaintsWithin (60), 0);

    display.setWindowOnScreen (true);
    EXPECT_TRUE (display.isTicking());
    EXPECT_GE (repaintsWithin (40), 1);

    // No window at all: no timer, whatever the last window said; the next one ticks again.
    display.setWindowOnScreen (false);
    window.removeChildComponent (&display);
    EXPECT_FALSE (display.isTicking());
    window.addAndMakeVisible (display);
    EXPECT_TRUE (display.isTicking());
    EXPECT_EQ (display.getTimerInterval(), 6);
}
} // namespace

TEST (DbViewerWithoutWindow, CostsTheMessageThreadNoTimer)
{
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    EXPECT_FALSE (processor.getDbViewer()->isTicking());
}

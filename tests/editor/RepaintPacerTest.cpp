#include "RepaintRecorder.h"

#include "editor/RepaintPacer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class Leaf final : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
};

// A stream of repaints, one each millisecond, as many controls' timers give together.
class RepaintStream final : private juce::Timer
{
public:
    explicit RepaintStream (juce::Component& target) : component (target) { startTimer (1); }
    ~RepaintStream() override { stopTimer(); }

private:
    void timerCallback() override { component.repaint(); }
    juce::Component& component;
};

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

class RepaintPacerTest : public testing::Test
{
protected:
    RepaintPacerTest()
    {
        window.setBounds (0, 0, 200, 100);
        panel->setBounds (10, 20, 100, 50);
        leaf.setBounds (5, 5, 20, 20);
        window.addAndMakeVisible (*panel);
        panel->addAndMakeVisible (leaf);
        window.setVisible (true);

        window.setCachedComponentImage (recorder);
        pacer = new RepaintPacer (*panel);
        panel->setCachedComponentImage (pacer);
        runMessageLoop (40);
        recorder->clear();
    }

    juce::Component window;
    std::unique_ptr<juce::Component> panel = std::make_unique<juce::Component>();
    Leaf leaf;
    RepaintRecorder* recorder = new RepaintRecorder (window); // owned by window
    RepaintPacer* pacer = nullptr;                             // owned by panel
};

TEST_F (RepaintPacerTest, AStreamOfRepaintsReachesTheWindowAtMostOncePerFrame)
{
    const auto framesBefore = pacer->getFramesHandedOn();
    {
        const RepaintStream stream (leaf);
        runMessageLoop (1000);
    }

    // 1000 repaints in a second; the frame bound, with a little room for the timer's
    // millisecond rounding.
    const auto bound = 1000 / RepaintPacer::frameIntervalMs + 3;
    EXPECT_LE (recorder->count, bound);
    EXPECT_GE (recorder->count, 10) << "the stream must still come through while it lasts";
    EXPECT_EQ (recorder->count, pacer->getFramesHandedOn() - framesBefore);
    EXPECT_EQ (recorder->areas.getBounds(), juce::Rectangle<int> (15, 25, 20, 20));
}

TEST_F (RepaintPacerTest, NoRepaintIsLostOrMisplaced)
{
    // After a quiet frame the first one goes on at once, in the window's coordinates.
    leaf.repaint (10, 10, 100, 100);
    ASSERT_EQ (recorder->count, 1);
    EXPECT_EQ (recorder->areas.getBounds(), juce::Rectangle<int> (25, 35, 10, 10));

    // Those inside the same frame wait for its end, then go on together.
    panel->repaint (0, 0, 4, 4);
    panel->repaint (90, 40, 10, 10);
    EXPECT_EQ (recorder->count, 1);
    runMessageLoop (100);
    EXPECT_TRUE (recorder->areas.containsRectangle ({ 10, 20, 4, 4 }));
    EXPECT_TRUE (recorder->areas.containsRectangle ({ 100, 60, 10, 10 }));

    // Quiet again: nothing more arrives, and the next repaint goes on at once.
    const auto settled = recorder->count;
    runMessageLoop (100);
    EXPECT_EQ (recorder->count, settled);
    panel->repaint();
    EXPECT_EQ (recorder->count, settled + 1);
    EXPECT_TRUE (recorder->areas.containsRectangle ({ 10, 20, 100, 50 }));
}

TEST_F (RepaintPacerTest, PaintsThePanelAndGoesWithIt)
{
    juce::Image image (juce::Image::ARGB, 200, 100, true);
    {
        juce::Graphics g (image);
        window.paintEntireComponent (g, false);
    }
    EXPECT_EQ (image.getPixelAt (20, 30), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);

    // Repaints still pending when the panel goes must not outlive it.
    leaf.repaint();
    leaf.repaint();
    panel.reset();
    runMessageLoop (50);
    SUCCEED();
}
} // namespace

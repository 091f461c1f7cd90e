/*
 * Checks the main panel's layout, first as plain arithmetic and then in real windows. One table of
 * rectangles serves both: computeLayout() is compared with it directly, and the window tests look
 * up where the display landed. The display belongs to the processor and is only lent to the open
 * window, so several tests follow it while windows are resized, closed and opened again.
 */
#include "TestHelpers.h"

#include "editor/MainCompressorComponent.h"
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "editor/VantrelDbViewerComponent.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Rect = juce::Rectangle<int>;

struct LayoutCase
{
    int width, height;
    MainCompressorComponent::Layout expected;
};

// The rectangles fill Layout by position: header, display, mixing, input and output fader, input
// and output gain. All have one type, so reordering its members would still compile and mix them
// up. The second row is not the first scaled and rounded: 152 * 1.3 is 197.6, but the display
// starts at 197.
const LayoutCase layoutCases[] = {
    { 960,
      558,
      { { 0, 0, 960, 90 },
        { 152, 90, 655, 293 },
        { 152, 398, 655, 143 },
        { 26, 90, 99, 293 },
        { 833, 90, 99, 293 },
        { 26, 398, 99, 143 },
        { 833, 398, 99, 143 } } },
    { 1248,
      725,
      { { 0, 0, 1248, 117 },
        { 197, 117, 852, 381 },
        { 197, 518, 852, 186 },
        { 34, 117, 129, 381 },
        { 1084, 117, 129, 381 },
        { 34, 518, 129, 186 },
        { 1084, 518, 129, 186 } } },
};

TEST (MainPanelLayout, SectionRectanglesAtBothWindowSizes)
{
    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const auto layout = MainCompressorComponent::computeLayout (c.width, c.height);
        EXPECT_EQ (layout.header, c.expected.header);
        EXPECT_EQ (layout.display, c.expected.display);
        EXPECT_EQ (layout.mixing, c.expected.mixing);
        EXPECT_EQ (layout.inputFader, c.expected.inputFader);
        EXPECT_EQ (layout.outputFader, c.expected.outputFader);
        EXPECT_EQ (layout.inputGain, c.expected.inputGain);
        EXPECT_EQ (layout.outputGain, c.expected.outputGain);
    }
}

class EditorWindowTest : public testing::Test
{
protected:
    // createEditor() hands over a raw pointer; the unique_ptr owns the window, and resetting it is
    // how a test closes it.
    std::unique_ptr<juce::AudioProcessorEditor> openEditor()
    {
        EXPECT_TRUE (processor.hasEditor());
        return std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
    }

    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
};

TEST_F (EditorWindowTest, SizeStateChoosesTheWindowSizeAndThePanelLaysOutTheDisplay)
{
    const std::pair<int, int> sizes[] = { { 960, 558 }, { 1248, 725 } };
    // The second number indexes both sizes and layoutCases. Only state 0 gives the base size; 2
    // and -1 show that any other value opens the large window.
    const std::pair<int, size_t> cases[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { -1, 1 } };

    for (const auto& [sizeState, sizeIndex] : cases)
    {
        SCOPED_TRACE (sizeState);
        processor.getSizeState() = sizeState;
        const auto editor = openEditor();
        ASSERT_NE (editor, nullptr);

        const auto [width, height] = sizes[sizeIndex];
        EXPECT_EQ (editor->getWidth(), width);
        EXPECT_EQ (editor->getHeight(), height);

        ASSERT_EQ (editor->getNumChildComponents(), 1);
        auto* panel = dynamic_cast<MainCompressorComponent*> (editor->getChildComponent (0));
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->getBounds(), Rect (0, 0, width, height));
        EXPECT_TRUE (panel->isVisible());

        // The display is the bottom child, at its rectangle of the table.
        ASSERT_GE (panel->getNumChildComponents(), 1);
        EXPECT_EQ (panel->getChildComponent (0), processor.getDbViewer());
        EXPECT_TRUE (processor.getDbViewer()->isVisible());
        EXPECT_EQ (processor.getDbViewer()->getBounds(), layoutCases[sizeIndex].expected.display);
    }
}

TEST_F (EditorWindowTest, ResizingRelaysOutTheSameDisplay)
{
    const auto editor = openEditor();
    // Large first, then base: the second step is a real change of size whatever size the window
    // opened at.
    for (const auto& c : { layoutCases[1], layoutCases[0] })
    {
        editor->setSize (c.width, c.height);
        EXPECT_EQ (processor.getDbViewer()->getBounds(), c.expected.display);
    }
}

TEST_F (EditorWindowTest, ClosingTheWindowDetachesTheDisplayWithItsHistory)
{
    auto* display = processor.getDbViewer();
    // The reference stays valid after the window closes, because the display and its history live
    // on in the processor.
    auto& record = *display->inputHistory[0];

    auto editor = openEditor();
    for (int i = 0; i < 3; ++i)
    {
        record.resetSubSampleCounter();
        record.pushSample (0.5f);
    }
    // Read while the window is open and compared after closing and after reopening, so neither
    // step may clear the history or move its position.
    const auto next = record.getNextSample();
    editor.reset();

    EXPECT_EQ (display->getParentComponent(), nullptr);
    EXPECT_EQ (processor.getDbViewer(), display);
    EXPECT_EQ (record.getNextSample(), next);
    EXPECT_FLOAT_EQ (record.getLevel (next).getEnd(), 0.5f);

    editor = openEditor();
    EXPECT_EQ (display->getParentComponent(), editor->getChildComponent (0));
    EXPECT_EQ (record.getNextSample(), next);
}

TEST_F (EditorWindowTest, DisplayTakesThePanelsColoursAndThePanelPaints)
{
    const auto editor = openEditor();
    auto* panel = editor->getChildComponent (0);

    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
    }

    // The panel fills the whole window; the display paints over its own rectangle.
    const auto displayBounds = processor.getDbViewer()->getBounds();
    // The image starts transparent, so full alpha proves that something was painted. This point
    // lies left of and below every section, which leaves the panel's own background.
    EXPECT_EQ (image.getPixelAt (2, editor->getHeight() - 2).getAlpha(), 0xFF);
    // The panel sits at 0, 0 in the window, so the display's bounds can be used as image
    // coordinates.
    EXPECT_EQ (image.getPixelAt (displayBounds.getCentreX(), displayBounds.getBottom() - 2).getAlpha(), 0xFF);
    EXPECT_NE (panel, nullptr);

    // The display's panel image has rounded, transparent corners: there the background
    // colour that the main panel gives the display shows.
    const auto corner = image.getPixelAt (displayBounds.getX(), displayBounds.getY());
    EXPECT_EQ (corner.getARGB(), 0xFF23282Cu);
}
} // namespace

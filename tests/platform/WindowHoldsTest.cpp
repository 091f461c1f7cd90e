/*
 * Opens a label's editor beside another modal component and checks that a single
 * releaseWindowHolds call ends both and discards the typed text.
 */
#include "platform/FileDialog.h"
#include "platform/WindowHolds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
TEST (WindowHolds, NothingStaysModalAndTypedTextIsDropped)
{
    juce::Component window;
    window.setSize (300, 100);
    juce::Label readout;
    readout.setText ("12.0", juce::dontSendNotification);
    readout.setEditable (true);
    readout.setBounds (0, 0, 100, 20);
    window.addAndMakeVisible (readout);
    juce::Component other;
    window.addAndMakeVisible (other);

    other.enterModalState (false);
    readout.showEditor();
    ASSERT_NE (readout.getCurrentTextEditor(), nullptr);
    readout.getCurrentTextEditor()->setText ("99");
    // One is `other`, the second comes from showEditor, which makes the label modal while its
    // editor is open.
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 2);

    const auto dialogsBefore = platform::getNumFileDialogsShowing();
    platform::releaseWindowHolds();

    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_EQ (readout.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (readout.getText(), "12.0");
    EXPECT_EQ (platform::getNumFileDialogsShowing(), dialogsBefore);
    // Delivers whatever the release left posted while the window and its children still exist.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
} // namespace

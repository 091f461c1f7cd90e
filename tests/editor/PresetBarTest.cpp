/*
 * Drives the preset bar of an open editor as a user would and checks its button texts, the two
 * lists, the refusal message and the processor's saved preset. Clicks go through the fixture's
 * helpers, which deliver them to the listeners as well, and file dialogs are answered by a
 * function the test sets. The bar, the lists and the message are looked up through the current
 * editor, so references to them end when it is closed or reopened. The store belongs to the
 * processor and carries on without a window.
 */
#include "PresetBarFixture.h"

#include "editor/VantrelDbViewerComponent.h"
#include "look/VantrelPopupWindow.h"

namespace
{
using Rect = juce::Rectangle<int>;

// Short readers for the state of the bar, on top of the fixture's click helpers.
class PresetBar : public PresetBarFixture
{
protected:
    [[nodiscard]] juce::String nameText() const { return bar().getPresetNameButton().getButtonText(); }
    [[nodiscard]] juce::String folderText() const { return bar().getFolderButton().getButtonText(); }
    // Not the opposite of listsClosed(): with just one list showing both return false, so a test
    // for either state also catches lists that come apart.
    [[nodiscard]] bool listsOpen() const { return fileList().isVisible() && folderList().isVisible(); }
    [[nodiscard]] bool listsClosed() const { return ! fileList().isVisible() && ! folderList().isVisible(); }

    // Counts the messages among the main panel's direct children, so a second one is found even
    // though the bar hands out a single pointer.
    [[nodiscard]] int popupsShown() const
    {
        int count = 0;
        for (auto* child : panel().getChildren())
            count += dynamic_cast<VantrelPopupWindow*> (child) != nullptr ? 1 : 0;
        return count;
    }

    // The file is copied into the function, and the answer stays in force for each later dialog
    // until it is replaced or cleared.
    void answerDialogWith (const juce::File& file)
    {
        dialog = [file] (const platform::FileDialogRequest&) { return file; };
    }
};

TEST_F (PresetBar, FirstWindowShowsTheSavedPresetAndItsFolder)
{
    EXPECT_EQ (nameText(), "Bass Boss");
    EXPECT_EQ (folderText(), "Drum");
    EXPECT_EQ (bar().getCaption().getText(), "Presets");
    EXPECT_EQ (bar().getCaption().findColour (juce::Label::textColourId).getARGB(), 0xFFCBD5D8u);
    EXPECT_EQ (bar().getOpenButton().getButtonText(), "Open");
    EXPECT_EQ (bar().getSaveButton().getButtonText(), "Save");
    EXPECT_TRUE (listsClosed());

    // Children bottom to top; the lists are the main panel's.
    const juce::Component* expected[] = { &bar().getOpenButton(),       &bar().getSaveButton(),
                                          &bar().getPreviousButton(),   &bar().getPresetNameButton(),
                                          &bar().getFolderButton(),     &bar().getNextButton(),
                                          &bar().getCaption() };
    // Checked first, and fatally, so that the loop compares exactly seven children.
    ASSERT_EQ (bar().getNumChildComponents(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (bar().getChildComponent (i), expected[i]) << i;
}

TEST_F (PresetBar, ChildRectanglesAtBothSizes)
{
    struct Case
    {
        int sizeState;
        Rect caption, open, save, name, folder, previous, next;
    };

    // The rectangles follow the order of the struct's fields, not the stacking order of the
    // children, and are relative to the bar.
    const Case cases[] = {
        { 0, { 146, 0, 73, 13 }, { 243, 18, 57, 20 }, { 307, 18, 57, 20 }, { 73, 18, 144, 21 },
          { 17, 18, 55, 21 }, { 1, 23, 8, 8 }, { 223, 23, 8, 8 } },
        { 1, { 190, 0, 95, 17 }, { 317, 23, 74, 27 }, { 400, 23, 74, 27 }, { 95, 23, 187, 27 },
          { 22, 23, 71, 27 }, { 1, 31, 11, 11 }, { 291, 31, 11, 11 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sizeState);
        // The fixture's editor is already open at another size state or may be, so the state is
        // written first and the editor then built anew.
        processor.getSizeState() = c.sizeState;
        openEditor();
        EXPECT_EQ (bar().getCaption().getBounds(), c.caption);
        EXPECT_EQ (bar().getOpenButton().getBounds(), c.open);
        EXPECT_EQ (bar().getSaveButton().getBounds(), c.save);
        EXPECT_EQ (bar().getPresetNameButton().getBounds(), c.name);
        EXPECT_EQ (bar().getFolderButton().getBounds(), c.folder);
        EXPECT_EQ (bar().getPreviousButton().getBounds(), c.previous);
        EXPECT_EQ (bar().getNextButton().getBounds(), c.next);
    }
}

// The steps form one sequence: each starts from the state the previous one left, so they cannot be
// reordered or dropped singly.
TEST_F (PresetBar, ListsOpenAndCloseTogether)
{
    auto& nameButton = bar().getPresetNameButton();
    auto& folderButton = bar().getFolderButton();

    // Each step: what is clicked, and whether the lists are open afterwards.
    const std::pair<std::function<void()>, bool> steps[] = {
        { [&] { clickButton (nameButton); }, true },
        { [&] { clickButton (nameButton); }, false }, // the press closes, the release leaves them closed
        { [&] { clickButton (folderButton); }, true },
        { [&] { clickButton (folderButton); }, false },
        { [&] { clickButton (folderButton); }, true },
        { [&] { clickButton (nameButton); }, false }, // either button closes both
        { [&] { clickButton (nameButton); }, true },
        { [&] { clickOn (*processor.getDbViewer()); }, false }, // a press anywhere else
        { [&] { clickButton (nameButton); }, true },
        { [&]
          {
              // A press inside a list keeps them open.
              MouseDispatch::enter (folderList());
              // The bar hears this press too. The mouse enters the list first, as it really would,
              // and the press must not be taken for one outside.
              clickOn (folderList());
              MouseDispatch::exit (folderList());
          },
          true },
        { [&] { clickButton (bar().getOpenButton()); }, false }, // a cancelled dialog
    };

    int index = 0;
    for (const auto& [step, open] : steps)
    {
        SCOPED_TRACE (index++);
        // No dialog function is set in this test, so the fixture answers the last step with an
        // empty file, which stands for a cancelled dialog.
        step();
        EXPECT_EQ (open ? listsOpen() : listsClosed(), true);
    }
}

TEST_F (PresetBar, ChoosingACategoryThenAFile)
{
    clickButton (bar().getFolderButton());
    ASSERT_TRUE (listsOpen());

    // "Other": the file list is refilled, both stay open.
    clickRow (*folderList().getRow (2), folderList());
    EXPECT_TRUE (listsOpen());
    // Sorted before comparing, because this test does not fix the order in which the list shows
    // its files.
    auto texts = rowTexts (fileList());
    texts.sort (false);
    EXPECT_EQ (texts, (juce::StringArray { "Vocal Pressure", "Yes Master" }));
    // Two rows of 22 pixels: the list's height follows the number of files.
    EXPECT_EQ (fileList().getHeight(), 44);

    // "Yes Master": loaded, shown in the buttons, lists closed.
    const auto before = processor.getParameterList()[Treshold]->getValue();
    // The row is looked up by its text, again without assuming an order.
    clickRow (*fileList().getRow (rowTexts (fileList()).indexOf ("Yes Master")), fileList());
    EXPECT_EQ (nameText(), "Yes Master");
    EXPECT_EQ (folderText(), "Other");
    EXPECT_EQ (processor.getSavedTargetFile(), "Yes Master");
    EXPECT_EQ (processor.getTargetFolder(), "Other");
    // Shows that the preset's values reached the processor, not just its name; this relies on the
    // two presets having different thresholds.
    EXPECT_NE (processor.getParameterList()[Treshold]->getValue(), before);
    EXPECT_TRUE (listsClosed());
}

TEST_F (PresetBar, ArrowsStepWithWrapAndShowEachName)
{
    // The rows can be read while the lists are still closed.
    const auto names = rowTexts (fileList());
    ASSERT_EQ (names.size(), 5);
    // Only the position is taken from the list, so the test holds wherever the preset stands. From
    // position 4 the next one is (4 + 1) % 5 = 0.
    const auto start = names.indexOf ("Bass Boss");

    clickButton (bar().getNextButton());
    EXPECT_EQ (nameText(), names[(start + 1) % 5]);
    clickButton (bar().getPreviousButton());
    clickButton (bar().getPreviousButton());
    // One step forward and two back end one before the start. Adding 4 instead of subtracting 1
    // keeps the index from going negative: position 0 gives 4.
    EXPECT_EQ (nameText(), names[(start + 4) % 5]);
    EXPECT_EQ (processor.getSavedTargetFile(), nameText());
}

TEST_F (PresetBar, OpenAndSaveUpdateTheButtonsAndTheLists)
{
    // Opened from Other: that category and its files.
    answerDialogWith (root().getChildFile ("Other/Vocal Pressure.vntco"));
    clickButton (bar().getOpenButton());
    EXPECT_EQ (nameText(), "Vocal Pressure");
    EXPECT_EQ (folderText(), "Other");
    EXPECT_EQ (folderList().getSelectedFolderName(), "Other");
    EXPECT_EQ (fileList().getNumRows(), 2);

    // Saved into Drum under a new name: the list shows it and its row loads it.
    processor.getParameterList()[Mix]->setValueNotifyingHost (0.375f);
    // The mix value set just before is what this file will hold, and it is recognised by it later.
    answerDialogWith (root().getChildFile ("Drum/My Mix.vntco"));
    clickButton (bar().getSaveButton());
    EXPECT_EQ (nameText(), "My Mix");
    EXPECT_EQ (folderText(), "Drum");
    EXPECT_EQ (folderList().getSelectedFolderName(), "Drum");
    EXPECT_EQ (popupsShown(), 0);
    const auto row = rowTexts (fileList()).indexOf ("My Mix");
    ASSERT_GE (row, 0);
    // The five files of the category and the new one.
    EXPECT_EQ (fileList().getNumRows(), 6);

    // Moved away from the saved value, so the check after the click can pass only if the row
    // really loads the file.
    processor.getParameterList()[Mix]->setValueNotifyingHost (0.0f);
    clickButton (bar().getFolderButton());
    clickRow (*fileList().getRow (row), fileList());
    EXPECT_NEAR (mix(), 0.375f, 1.0e-6f);

    // Outside the tree: no folder text, no category, the lists show that folder.
    const auto elsewhere = home.getFolder().getChildFile ("Elsewhere");
    writePreset (elsewhere.getChildFile ("Neighbour.vntco"), 0.5);
    answerDialogWith (elsewhere.getChildFile ("Neighbour.vntco"));
    clickButton (bar().getOpenButton());
    EXPECT_EQ (nameText(), "Neighbour");
    EXPECT_EQ (folderText(), "");
    // No row is selected, as the folder is not one of the categories.
    EXPECT_EQ (folderList().getSelectedIndex(), -1);
    EXPECT_EQ (rowTexts (fileList()), (juce::StringArray { "Neighbour" }));

    // Cancelled: nothing changes.
    dialog = nullptr;
    clickButton (bar().getSaveButton());
    clickButton (bar().getOpenButton());
    EXPECT_EQ (nameText(), "Neighbour");
    EXPECT_EQ (rowTexts (fileList()), (juce::StringArray { "Neighbour" }));
    // Three answered dialogs and two cancelled ones: a cancelled dialog was still shown.
    EXPECT_EQ (dialogsShown, 5);
}

TEST_F (PresetBar, RefusedSaveShowsOneMessageUntilOk)
{
    // The name of a factory preset, which the store refuses to overwrite.
    answerDialogWith (root().getChildFile ("Other/Yes Master.vntco"));
    clickButton (bar().getSaveButton());

    auto* popup = bar().getPopup();
    ASSERT_NE (popup, nullptr);
    // The message is a child of the main panel, not of the bar, so its bounds below are in the
    // panel's coordinates.
    EXPECT_EQ (popup->getParentComponent(), &panel());
    EXPECT_EQ (popup->getBounds(), Rect (312, 181, 336, 195));
    EXPECT_EQ (popup->getButton().getText(), "OK");
    // Compared character by character, so the line breaks and the double space are part of the
    // expected text.
    EXPECT_EQ (popup->getMessage(),
               juce::String ("Cannot Save File: \n\nYou attempted to save your file with the\n name of  a factory "
                             "preset,\n which is not allowed.\n Please choose a different name to avoid "
                             "overwriting essential default settings."));
    EXPECT_EQ (nameText(), "Bass Boss");

    // A second refusal keeps the one message.
    clickButton (bar().getSaveButton());
    EXPECT_EQ (popupsShown(), 1);
    // The count alone would also hold if the first message had been replaced by another.
    EXPECT_EQ (bar().getPopup(), popup);

    // The rest of the window keeps working meanwhile.
    clickButton (bar().getNextButton());
    EXPECT_NE (nameText(), "Bass Boss");

    // The click on OK deletes the message, so the plain pointer must not be used after it; the
    // safe pointer turns null instead.
    const juce::Component::SafePointer<VantrelPopupWindow> alive (popup);
    MouseDispatch::click (popup->getButton(), { &bar() });
    EXPECT_EQ (alive.getComponent(), nullptr);
    EXPECT_EQ (bar().getPopup(), nullptr);
    EXPECT_EQ (popupsShown(), 0);

    // Shown again, then the window closes: the bar deletes it.
    clickButton (bar().getSaveButton());
    const juce::Component::SafePointer<VantrelPopupWindow> second (bar().getPopup());
    ASSERT_NE (second.getComponent(), nullptr);
    // From here on there is no editor, so the helpers that reach the bar can no longer be called.
    editor.reset();
    EXPECT_EQ (second.getComponent(), nullptr);
}

TEST_F (PresetBar, MessageFollowsTheWindowSize)
{
    processor.getSizeState() = 1;
    openEditor();
    answerDialogWith (root().getChildFile ("Other/Yes Master.vntco"));
    clickButton (bar().getSaveButton());
    auto* popup = bar().getPopup();
    ASSERT_NE (popup, nullptr);
    // These are the small size's numbers times 1.3 with the fraction dropped: a width of 336 gives
    // 436.8, so 436.
    EXPECT_EQ (popup->getBounds(), Rect (405, 235, 436, 253));

    // Each click of the size toggle: the size state it leads to, the panel and its button.
    const struct
    {
        // The editor starts in state 1, so the first click leads to 0 and the second back to 1.
        // The button's rectangle is relative to the message.
        int sizeState;
        Rect panel, button;
    } steps[] = {
        { 0, { 312, 181, 336, 195 }, { 126, 142, 84, 25 } },
        { 1, { 405, 235, 436, 253 }, { 163, 184, 109, 32 } },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.sizeState);
        MouseDispatch::click (header().getSizeToggle(), { &bar() });
        ASSERT_EQ (processor.getSizeState(), step.sizeState);
        // The open message must be laid out again, not replaced; the check is fatal because the
        // pointer is used right after it.
        ASSERT_EQ (bar().getPopup(), popup);
        EXPECT_EQ (popup->getBounds(), step.panel);
        EXPECT_EQ (popup->getButton().getBounds(), step.button);
    }
}

TEST_F (PresetBar, WindowClosedWhileADialogIsOpen)
{
    // The host closes the window while the modal dialog runs; the answer still arrives.
    const auto target = root().getChildFile ("Drum/While Closing.vntco");
    dialog = [this, target] (const platform::FileDialogRequest&)
    {
        // This runs inside the click, so the button and the bar that asked for the file are
        // already gone when the answer is returned.
        editor.reset();
        return target;
    };

    clickButton (bar().getSaveButton());
    EXPECT_EQ (editor, nullptr);
    EXPECT_TRUE (target.existsAsFile());
    // The save is completed and recorded by the store and the processor, which outlive the window.
    EXPECT_EQ (processor.getSavedTargetFile(), "While Closing");

    // The click helpers find the bar through the editor, so each round needs an open one.
    openEditor();
    dialog = [this] (const platform::FileDialogRequest&)
    {
        editor.reset();
        // A refused name this time: the refusal arrives when there is no bar left to show its
        // message.
        return root().getChildFile ("Other/Yes Master.vntco");
    };
    clickButton (bar().getSaveButton());
    EXPECT_EQ (editor, nullptr);

    openEditor();
    dialog = [this] (const platform::FileDialogRequest&)
    {
        editor.reset();
        // The same for opening: the chosen preset has to become the saved one although the window
        // has gone.
        return root().getChildFile ("Bass/Analog Level.vntco");
    };
    clickButton (bar().getOpenButton());
    EXPECT_EQ (processor.getSavedTargetFile(), "Analog Level");

    // The gone bar no longer hears the store's steps.
    store().nextPreset();
    store().previousPreset();
}
} // namespace

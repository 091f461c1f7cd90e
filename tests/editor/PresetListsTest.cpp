/*
 * Opens the editor through the shared fixture, clicks rows of the preset bar's file and folder
 * lists, and reads the result back from the processor, the store and the lists themselves. A list
 * takes its rows from what the store last scanned, so the cases scan first, rebuild second and
 * click last. The remaining cases need no editor: they check how a path becomes row text, and how
 * a button's text colour and painted plate follow its images, selection and hover.
 */
#include "PresetBarFixture.h"

#include "look/LookResources.h"

namespace
{
using Rect = juce::Rectangle<int>;

// Just the last extension goes: "two.dots.vntco" keeps "two.dots". A name that starts with its
// only dot, such as ".hidden", stays whole, and a bare file name needs no folder in front of it.
TEST (PresetListRowText, FileNameWithoutFolderAndExtension)
{
    const auto sep = juce::File::getSeparatorString();
    const std::pair<juce::String, juce::String> cases[] = {
        { sep + "p" + sep + "Bass" + sep + "My Preset.vntco", "My Preset" },
        { sep + "p" + sep + "Bass" + sep + ".hidden", ".hidden" },
        { sep + "p" + sep + "Bass" + sep + "NoExtension", "NoExtension" },
        { sep + "p" + sep + "Bass" + sep + "two.dots.vntco", "two.dots" },
        { "Plain.vntco", "Plain" },
    };

    for (const auto& [path, text] : cases)
        EXPECT_EQ (VantrelFileChooser::rowTextFor (path), text) << path;
}

// The tests' callbacks raise the two counters. GoogleTest builds a new fixture for each test, so
// both start at zero every time.
class PresetLists : public PresetBarFixture
{
protected:
    // Three rows whatever the folders hold.
    [[nodiscard]] std::vector<Rect> folderRowBounds() const
    {
        // Bounds are relative to the list, so the first row starts at 0, 0 wherever the list
        // hangs.
        std::vector<Rect> bounds;
        for (int i = 0; i < folderList().getNumRows(); ++i)
            bounds.push_back (folderList().getRow (i)->getBounds());
        return bounds;
    }

    int chosen = 0;
    int foldersChosen = 0;
};

TEST_F (PresetLists, RowsFollowTheMainPanelsHeight)
{
    struct Case
    {
        int sizeState;
        std::vector<Rect> rows;
        // Sums of the unrounded row heights, truncated: three rows of 28.6375 make 85.9125, hence
        // 85, and five make 143.1875, hence 143. Adding up the rounded rows would give 87 and 145.
        int listHeight, fileListHeight;
    };

    // Rows 0.0395 of the panel's height apart: 22.041 and 28.6375. Rounded, except the
    // last row, truncated.
    const Case cases[] = {
        { 0, { { 0, 0, 55, 22 }, { 0, 22, 55, 22 }, { 0, 44, 55, 22 } }, 66, 110 },
        { 1, { { 0, 0, 71, 29 }, { 0, 29, 71, 29 }, { 0, 57, 71, 28 } }, 85, 143 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sizeState);
        // The size goes in before the editor opens, and each pass opens it anew for its own case.
        processor.getSizeState() = c.sizeState;
        openEditor();

        EXPECT_EQ (folderRowBounds(), c.rows);
        EXPECT_EQ (folderList().getHeight(), c.listHeight);
        // Drum's five presets.
        EXPECT_EQ (fileList().getNumRows(), 5);
        EXPECT_EQ (fileList().getHeight(), c.fileListHeight);
        EXPECT_EQ (fileList().getRow (4)->getWidth(), fileList().getWidth());
    }
}

TEST_F (PresetLists, ListsHangUnderTheirButtonsInThePanel)
{
    // The first rectangle of a pair is the file list, the second the folder list. The folder list
    // ends where the file list begins: 365 + 55 = 420, and 475 + 71 = 546, one pixel short of 547
    // through rounding.
    const std::pair<int, std::array<Rect, 2>> cases[] = {
        { 0, { Rect (420, 59, 144, 110), Rect (365, 59, 55, 66) } },
        { 1, { Rect (547, 76, 187, 143), Rect (475, 76, 71, 85) } },
    };

    for (const auto& [sizeState, expected] : cases)
    {
        SCOPED_TRACE (sizeState);
        processor.getSizeState() = sizeState;
        openEditor();
        // A component is clipped to its parent, so as a child of the panel the list may reach
        // below the bar.
        EXPECT_EQ (fileList().getParentComponent(), &panel());
        EXPECT_EQ (fileList().getBounds(), expected[0]);
        EXPECT_EQ (folderList().getBounds(), expected[1]);

        // Under the buttons, in the panel's coordinates.
        const auto nameButton = panel().getLocalArea (&bar(), bar().getPresetNameButton().getBounds());
        const auto folderButton = panel().getLocalArea (&bar(), bar().getFolderButton().getBounds());
        // List and button are rounded separately, so their left edges may differ by one pixel.
        EXPECT_LT (std::abs (fileList().getX() - nameButton.getX()), 2);
        EXPECT_LT (std::abs (folderList().getX() - folderButton.getX()), 2);
        // The list's top lies below the button's top and no lower than its bottom edge, which
        // leaves no gap between the two.
        EXPECT_GT (fileList().getY(), nameButton.getY());
        EXPECT_LE (fileList().getY(), nameButton.getBottom());
    }
}

TEST_F (PresetLists, ARowLoadsTheFileItShowsAndOnlyARowPressChooses)
{
    fileList().setOnItemChosen ([this] { ++chosen; });
    const auto drum = root().getChildFile ("Drum");
    // The mix value marks this preset, so the check after the click can tell that this file was
    // loaded.
    writePreset (drum.getChildFile ("Marked.vntco"), 0.625);
    // The new file reaches the rows in this order: the store scans the folder, the list rebuilds
    // from the scan, and the new rows are laid out.
    store().scanFolder ("Drum");
    fileList().rebuild();
    fileList().resized();
    const auto texts = rowTexts (fileList());
    // The row is looked up by its text, as its place depends on the listing. A missing text gives
    // -1, and the assertion stops the test before that is used as a row index.
    const auto marked = texts.indexOf ("Marked");
    ASSERT_GE (marked, 0);

    // The store lists another folder meanwhile: the row still loads its own file.
    store().scanFolder ("Bass");
    clickRow (*fileList().getRow (marked), fileList());
    EXPECT_NEAR (mix(), 0.625f, 1.0e-6f);
    EXPECT_EQ (processor.getSavedTargetFile(), "Marked");
    EXPECT_EQ (processor.getTargetFolder(), "Drum");
    EXPECT_EQ (fileList().getClickedIndex(), marked);
    EXPECT_EQ (fileList().getClickedItemText(), "Marked");
    EXPECT_EQ (chosen, 1);
    for (int i = 0; i < fileList().getNumRows(); ++i)
        EXPECT_EQ (fileList().getRow (i)->isSelected(), i == marked);

    // A press on the list between or below its rows chooses nothing, and neither does the
    // release of a row that was not pressed.
    const auto savedBefore = processor.getSavedTargetFile();
    MouseDispatch::click (fileList(), { &bar() });
    // The next row, wrapping from the last to the first: with six rows and the marked one at 5, (5
    // + 1) % 6 gives row 0.
    auto& other = *fileList().getRow ((marked + 1) % texts.size());
    MouseDispatch::release (other.getLabel(), { &other, &fileList() });
    EXPECT_EQ (chosen, 1);
    EXPECT_EQ (processor.getSavedTargetFile(), savedBefore);
    EXPECT_EQ (fileList().getClickedIndex(), marked);

    // An empty list has no row text.
    store().scanFolder ("Nowhere");
    // A row was chosen before this rebuild, yet with no rows left the text lookup must not reach
    // into them.
    fileList().rebuild();
    EXPECT_EQ (fileList().getNumRows(), 0);
    EXPECT_EQ (fileList().getClickedItemText(), "");
}

TEST_F (PresetLists, FolderListChoosesOnlyAnotherCategory)
{
    folderList().setOnFolderChosen ([this] { ++foldersChosen; });

    // A fresh start found "Bass Boss" in Drum.
    EXPECT_EQ (folderList().getSelectedIndex(), 1);
    EXPECT_EQ (folderList().getSelectedFolderName(), "Drum");

    clickRow (*folderList().getRow (0), folderList());
    EXPECT_EQ (foldersChosen, 1);
    EXPECT_EQ (folderList().getSelectedFolderName(), "Bass");
    // Choosing a folder also makes the store scan it: these are the three files in Bass.
    EXPECT_EQ (store().getPresetFiles().size(), 3);
    EXPECT_TRUE (folderList().getRow (0)->isSelected());
    EXPECT_FALSE (folderList().getRow (1)->isSelected());

    // The selected row again: no rescan, no callback.
    store().scanFolder ("Other");
    clickRow (*folderList().getRow (0), folderList());
    EXPECT_EQ (foldersChosen, 1);
    EXPECT_EQ (store().getPresetFiles().size(), 2);

    // A press on the list itself selects nothing.
    MouseDispatch::click (folderList(), { &bar() });
    EXPECT_EQ (folderList().getSelectedIndex(), 0);

    folderList().selectFolder ("");
    EXPECT_EQ (folderList().getSelectedIndex(), -1);
    EXPECT_EQ (folderList().getSelectedFolderName(), "UserDir");
}

TEST_F (PresetLists, NoCategorySelectedWhenTheSavedPresetIsElsewhere)
{
    // The editor goes first, then the preset is loaded, and the list is built last, so it has to
    // find its selection from the processor's state while it is constructed.
    editor.reset();
    writePreset (root().getChildFile ("Mine/Own.vntco"), 0.5);
    store().loadPresetFile (root().getChildFile ("Mine/Own.vntco").getFullPathName());
    ASSERT_EQ (processor.getTargetFolder(), "Mine");

    const VantrelDirectoryChooser list (&store());
    EXPECT_EQ (list.getSelectedIndex(), -1);
    EXPECT_EQ (list.getSelectedFolderName(), "UserDir");
    for (int i = 0; i < list.getNumRows(); ++i)
        EXPECT_FALSE (list.getRow (i)->isSelected());
}

TEST (LoadSaveButton, PlatesTextColourAndHover)
{
    const auto& look = LookResources::get();
    const juce::Colour textColour (0xFFA2B4BA), heldDownText (0xFF162638);
    int clicks = 0;

    // One image for both states: pressing keeps the text colour.
    LoadSaveButtonComponent field ("Bass Boss", [&] { ++clicks; });
    field.setNormalImage (look.preset_field_png.get());
    field.setPressedImage (look.preset_field_png.get());
    MouseDispatch::press (field.getLabel(), { &field });
    EXPECT_EQ (field.getLabel().findColour (juce::Label::textColourId), textColour);
    MouseDispatch::release (field.getLabel(), { &field });
    EXPECT_EQ (clicks, 1);

    // Two images: held-down colour while held.
    LoadSaveButtonComponent open ("Open", [&] { ++clicks; });
    open.setNormalImage (look.open_save_png.get());
    open.setPressedImage (look.open_save_clickon_png.get());
    MouseDispatch::press (open.getLabel(), { &open });
    EXPECT_TRUE (open.isHeldDown());
    EXPECT_EQ (open.getLabel().findColour (juce::Label::textColourId), heldDownText);
    MouseDispatch::release (open.getLabel(), { &open });
    EXPECT_FALSE (open.isHeldDown());
    EXPECT_EQ (open.getLabel().findColour (juce::Label::textColourId), textColour);
    EXPECT_EQ (clicks, 2);

    // Without images: a plate with an outline; selected and hovered change its fill.
    LoadSaveButtonComponent row ("Row", {});
    row.setHoverHighlight();
    row.setSize (40, 20);
    // Without text no letters cover the middle pixel that is read below.
    row.setButtonText ({});
    // Paints the button and its children into a cleared image, so its pixels can be read without a
    // window.
    const auto render = [&row]
    {
        juce::Image image (juce::Image::ARGB, 40, 20, true);
        juce::Graphics g (image);
        row.paintEntireComponent (g, true);
        return image;
    };

    auto image = render();
    // The middle pixel shows the fill, the one on the left edge the outline.
    EXPECT_EQ (image.getPixelAt (20, 10).getARGB(), 0xFF484E51u);
    EXPECT_EQ (image.getPixelAt (0, 10).getARGB(), 0xFF727679u);
    row.setSelected (true);
    image = render();
    EXPECT_EQ (image.getPixelAt (20, 10).getARGB(), 0xFF6F7B80u);
    MouseDispatch::enter (row.getLabel(), { &row });
    EXPECT_TRUE (row.isHovered());
    image = render();
    // Hover mixes a fifth of black into the selected fill, so red falls from 111 to about 89. The
    // expected colour comes from the framework's own mixing, so that rounding cannot make the two
    // differ.
    const auto shaded = juce::Colour (0xFF6F7B80).interpolatedWith (juce::Colours::black, 0.2f);
    EXPECT_EQ (image.getPixelAt (20, 10).getARGB(), shaded.getARGB());
    MouseDispatch::exit (row.getLabel(), { &row });
    EXPECT_FALSE (row.isHovered());
}
} // namespace

/*
 * Shows one row per factory category and turns a click on another category into a folder scan by
 * the store. A press moves selectedIndex and raises selectionChanged; the row's release runs
 * rowClicked, which updates the highlight, lowers the flag, starts the scan and then calls the
 * callback. mouseUp clears pressedRow, so it has to come after rowClicked. selectFolder changes
 * only the highlight and the index, without a scan or a callback.
 */
#include "editor/VantrelDirectoryChooser.h"

#include "editor/PresetListRows.h"
#include "engine/FactoryPresets.h"
#include "engine/PresetFileManager.h"

VantrelDirectoryChooser::VantrelDirectoryChooser (PresetFileManager* storeToUse) : store (storeToUse)
{
    rebuild();
}

VantrelDirectoryChooser::~VantrelDirectoryChooser()
{
    for (auto* row : rows)
        row->removeMouseListener (this);
}

void VantrelDirectoryChooser::rebuild()
{
    for (auto* row : rows)
        row->removeMouseListener (this);

    rows.clear();

    for (const auto& category : FactoryPresets::categoryNames)
    {
        // Read before the row is added, so it is the new row's own position: 0 for the first
        // category, 1 for the second.
        const auto index = rows.size();
        PresetListRows::addRow (*this, rows, category, [this, index] { rowClicked (index); });
    }

    selectFolder (store->findSavedPresetFolder());
}

void VantrelDirectoryChooser::selectFolder (const juce::String& folderName)
{
    selectedIndex = -1;

    for (int i = 0; i < rows.size(); ++i)
    {
        const auto isThis = rows[i]->getButtonText() == folderName;
        rows[i]->setSelected (isThis);

        // If two rows share the name, both are highlighted but the first one's index is kept.
        if (isThis && selectedIndex < 0)
            selectedIndex = i;
    }
}

void VantrelDirectoryChooser::setOnFolderChosen (std::function<void()> callback)
{
    onFolderChosen = std::move (callback);
}

juce::String VantrelDirectoryChooser::getSelectedFolderName() const
{
    // An index of -1 is fine here: OwnedArray's operator[] answers nullptr when out of range.
    const auto* row = rows[selectedIndex];
    return row != nullptr ? row->getButtonText() : juce::String ("UserDir");
}

void VantrelDirectoryChooser::resized()
{
    PresetListRows::layOut (*this, rows);
}

void VantrelDirectoryChooser::paint (juce::Graphics& g)
{
    PresetListRows::paintOutline (g, *this);
}

void VantrelDirectoryChooser::mouseEnter (const juce::MouseEvent&) { mouseInside = true; }
void VantrelDirectoryChooser::mouseExit (const juce::MouseEvent&) { mouseInside = false; }

void VantrelDirectoryChooser::mouseDown (const juce::MouseEvent& e)
{
    pressedRow = PresetListRows::indexOfRowPressed (rows, e.originalComponent);

    // With row 2 selected, a press on row 4 makes selectedIndex 4, though the highlight waits for
    // the release.
    if (pressedRow >= 0 && pressedRow != selectedIndex)
    {
        selectionChanged = true;
        selectedIndex = pressedRow;
    }
}

void VantrelDirectoryChooser::mouseUp (const juce::MouseEvent&)
{
    pressedRow = -1;
}

// Runs from the row's release, before this list's own mouseUp.
void VantrelDirectoryChooser::rowClicked (int index)
{
    if (index != pressedRow)
        return;

    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setSelected (i == selectedIndex);

    if (! std::exchange (selectionChanged, false))
        return;

    store->scanFolder (getSelectedFolderName());

    if (onFolderChosen)
        onFolderChosen();
}

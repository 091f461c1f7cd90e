/*
 * Lists the store's preset files as rows and loads the one clicked. rows and rowPaths are filled
 * and cleared together, so one index serves both, and a load goes by the path kept here. A click
 * passes through mouseDown, which records pressedRow, then rowClicked, which loads the file and
 * sets chosen, then mouseUp, which answers chosen with the callback.
 */
#include "editor/VantrelFileChooser.h"

#include "editor/PresetListRows.h"
#include "engine/PresetFileManager.h"

VantrelFileChooser::VantrelFileChooser (PresetFileManager* storeToUse) : store (storeToUse)
{
    store->scanTargetFolder();
    rebuild();
}

VantrelFileChooser::~VantrelFileChooser()
{
    clearItems();
}

juce::String VantrelFileChooser::rowTextFor (const juce::String& path)
{
    // Without a separator lastIndexOfChar gives -1, so the substring starts at 0 and keeps the
    // whole text.
    const auto name = path.substring (path.lastIndexOfChar (juce::File::getSeparatorChar()) + 1);
    const auto dot = name.lastIndexOfChar ('.');
    // Only the last dot cuts: "Warm.Pad.abc" becomes "Warm.Pad".
    return dot > 0 ? name.substring (0, dot) : name;
}

void VantrelFileChooser::clearItems()
{
    for (auto* row : rows)
        row->removeMouseListener (this);

    rows.clear();
    rowPaths.clear();
    // Row indices lose their meaning with the rows; after this, a release from an earlier press
    // fails the first test in rowClicked.
    pressedRow = -1;
}

void VantrelFileChooser::rebuild()
{
    clearItems();

    for (const auto& file : store->getPresetFiles())
    {
        const auto path = file.getFullPathName();
        const auto index = rows.size();
        PresetListRows::addRow (*this, rows, rowTextFor (path), [this, index] { rowClicked (index); });
        rowPaths.add (path);
    }

    // Adding children does not by itself make JUCE call resized, so the new rows are laid out
    // here.
    resized();
}

void VantrelFileChooser::setOnItemChosen (std::function<void()> callback) { onItemChosen = std::move (callback); }

juce::String VantrelFileChooser::getClickedItemText() const
{
    const auto* row = rows[clickedIndex];
    return row != nullptr ? row->getButtonText() : juce::String();
}

void VantrelFileChooser::resized()
{
    PresetListRows::layOut (*this, rows);
}

void VantrelFileChooser::paint (juce::Graphics& g)
{
    PresetListRows::paintOutline (g, *this);
}

void VantrelFileChooser::mouseEnter (const juce::MouseEvent&) { mouseInside = true; }
void VantrelFileChooser::mouseExit (const juce::MouseEvent&) { mouseInside = false; }

void VantrelFileChooser::mouseDown (const juce::MouseEvent& e)
{
    chosen = false;
    pressedRow = PresetListRows::indexOfRowPressed (rows, e.originalComponent);

    if (pressedRow >= 0)
        clickedIndex = pressedRow;
}

// Runs from the row's release, before this list's own mouseUp.
void VantrelFileChooser::rowClicked (int index)
{
    if (index != pressedRow || ! juce::isPositiveAndBelow (index, rows.size()))
        return;

    for (auto* row : rows)
        row->setSelected (false);

    rows[index]->setSelected (true);
    chosen = true;
    store->loadPresetFile (rowPaths[index]);
}

void VantrelFileChooser::mouseUp (const juce::MouseEvent&)
{
    pressedRow = -1;

    // Lowered before the callback runs, so one load gives one call, and a release that loaded
    // nothing gives none.
    if (! std::exchange (chosen, false))
        return;

    if (onItemChosen)
        onItemChosen();
}

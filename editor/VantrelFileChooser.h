#pragma once

#include "editor/LoadSaveButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PresetFileManager;

// The drop-down list of the preset files the store lists, one row per file. A press and
// release on a row loads the file that row shows, even after the store has listed another
// folder. Message thread only; the store outlives the list.
class VantrelFileChooser final : public juce::Component
{
public:
    explicit VantrelFileChooser (PresetFileManager* store);
    ~VantrelFileChooser() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Rows anew from the store's current list.
    void rebuild();
    void clearItems();

    // Called after a row was chosen and its file loaded.
    void setOnItemChosen (std::function<void()> callback);

    [[nodiscard]] bool isMouseInside() const { return mouseInside && isVisible(); }
    [[nodiscard]] int getClickedIndex() const noexcept { return clickedIndex; }
    // The text of the row last pressed; empty when there is none.
    [[nodiscard]] juce::String getClickedItemText() const;

    [[nodiscard]] int getNumRows() const noexcept { return rows.size(); }
    [[nodiscard]] LoadSaveButtonComponent* getRow (int index) const noexcept { return rows[index]; }

    // A path's file name without folder and extension; a leading dot is kept.
    [[nodiscard]] static juce::String rowTextFor (const juce::String& path);

private:
    void rowClicked (int index);

    std::function<void()> onItemChosen;
    PresetFileManager* store;
    bool mouseInside = false;
    juce::OwnedArray<LoadSaveButtonComponent> rows;
    int clickedIndex = 0;
    // The paths the rows show, in row order.
    juce::StringArray rowPaths;
    // The row under the press that began the current click, -1 for none.
    int pressedRow = -1;
    bool chosen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelFileChooser)
};

#pragma once

#include "editor/LoadSaveButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PresetFileManager;

// The drop-down list of the factory category folders. Choosing another category makes the
// store list that folder. Message thread only; the store outlives the list.
class VantrelDirectoryChooser final : public juce::Component
{
public:
    explicit VantrelDirectoryChooser (PresetFileManager* store);
    ~VantrelDirectoryChooser() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void rebuild();

    // Called after another category was chosen and the store listed it.
    void setOnFolderChosen (std::function<void()> callback);

    // Selects the category row of that name, or none (a folder outside the categories).
    void selectFolder (const juce::String& folderName);

    [[nodiscard]] bool isMouseInside() const { return mouseInside && isVisible(); }
    [[nodiscard]] int getSelectedIndex() const noexcept { return selectedIndex; }
    // The selected category, or "UserDir" when none is selected.
    [[nodiscard]] juce::String getSelectedFolderName() const;

    [[nodiscard]] int getNumRows() const noexcept { return rows.size(); }
    [[nodiscard]] LoadSaveButtonComponent* getRow (int index) const noexcept { return rows[index]; }

private:
    void rowClicked (int index);

    std::function<void()> onFolderChosen;
    bool selectionChanged = false;
    bool mouseInside = false;
    PresetFileManager* store;
    juce::OwnedArray<LoadSaveButtonComponent> rows;
    int selectedIndex = -1;
    int pressedRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelDirectoryChooser)
};

#pragma once

#include "editor/LoadSaveButtonComponent.h"
#include "editor/VantrelDirectoryChooser.h"
#include "editor/VantrelFileChooser.h"
#include "look/VantrelPopupWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PresetFileManager;

// The preset strip of the header: caption, arrows, folder and preset-name buttons (which
// open the two lists), Open and Save. The lists belong to the bar but sit in the main panel
// (addListsTo), so that they can hang over the display. Message thread only; the store
// outlives the bar.
class UserPresetPanelComponent final : public juce::Component
{
public:
    explicit UserPresetPanelComponent (PresetFileManager* store);
    ~UserPresetPanelComponent() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void setPresetName (const juce::String& name);

    // Adds both lists to the host as hidden children and listens to every press in it.
    void addListsTo (juce::Component& host);

    [[nodiscard]] VantrelFileChooser* getFileList() const noexcept { return fileList.get(); }
    [[nodiscard]] VantrelDirectoryChooser* getFolderList() const noexcept { return folderList.get(); }
    [[nodiscard]] LoadSaveButtonComponent& getOpenButton() const noexcept { return *openButton; }
    [[nodiscard]] LoadSaveButtonComponent& getSaveButton() const noexcept { return *saveButton; }
    [[nodiscard]] LoadSaveButtonComponent& getNextButton() const noexcept { return *nextButton; }
    [[nodiscard]] LoadSaveButtonComponent& getPreviousButton() const noexcept { return *previousButton; }
    [[nodiscard]] LoadSaveButtonComponent& getPresetNameButton() const noexcept { return *presetNameButton; }
    [[nodiscard]] LoadSaveButtonComponent& getFolderButton() const noexcept { return *folderButton; }
    [[nodiscard]] const juce::Label& getCaption() const noexcept { return caption; }
    [[nodiscard]] VantrelPopupWindow* getPopup() const noexcept { return popup.getComponent(); }

    // The refusal shown when a save chose a factory preset's name.
    static const juce::String refusalMessage;

private:
    struct DialogReply;

    [[nodiscard]] std::unique_ptr<LoadSaveButtonComponent> makeButton (const juce::String& text,
                                                                       std::function<void()> onClick,
                                                                       const juce::Drawable* normal,
                                                                       const juce::Drawable* heldDown);
    void toggleLists();
    void openPreset();
    void savePreset();
    void folderChosen();
    void fileChosen();
    void showRefusal();
    // After an accepted open or save the store lists the file's folder: the lists follow it.
    void followStoreList (const juce::String& folderText);

    bool suppressListToggle = false;
    std::unique_ptr<LoadSaveButtonComponent> openButton;
    std::unique_ptr<LoadSaveButtonComponent> saveButton;
    std::unique_ptr<LoadSaveButtonComponent> nextButton;
    std::unique_ptr<LoadSaveButtonComponent> previousButton;
    std::unique_ptr<LoadSaveButtonComponent> presetNameButton;
    std::unique_ptr<LoadSaveButtonComponent> folderButton;
    juce::Label caption;
    std::unique_ptr<VantrelFileChooser> fileList;
    std::unique_ptr<VantrelDirectoryChooser> folderList;
    PresetFileManager* presetStore;
    juce::Component::SafePointer<VantrelPopupWindow> popup;
    juce::Component::SafePointer<juce::Component> listenedHost;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserPresetPanelComponent)
};

#pragma once

#include "engine/FactoryPresets.h"
#include "engine/LockedString.h"
#include "engine/ParameterSet.h"
#include "platform/FileDialog.h"
#include "platform/FileNameRules.h"

#include <functional>
#include <optional>

class CompressorEngine;

// Keeps the preset folder tree under the user's Documents folder and moves presets between
// ".vntco" files and the parameters. The constructor rewrites the factory files and loads the
// preset named by the saved-file string; everything else runs on the message thread.
//
// The three strings belong to the processor, which outlives the store; the host reads and
// writes them with the state on a thread of its own. A preset that cannot be read or does
// not hold exactly 36 finite numbers changes nothing: no parameter, no string, no callback.
class PresetFileManager
{
public:
    using NameCallback = std::function<void (juce::String)>;

    PresetFileManager (juce::String userFolderName,
                       const ParameterList& parameters,
                       LockedString* targetFolder,
                       LockedString* openSaveDir,
                       LockedString* savedTargetFile);

    // Set by the processor once its engine exists; its automatic modes pause while a preset
    // is being applied.
    CompressorEngine* engine = nullptr;

    // Called with the preset's name after stepping to another preset loaded it.
    void setPresetNameCallback (NameCallback callback);

    // Replaces the system's file dialog (tests).
    void setFileDialog (platform::FileDialogFunction dialog);

    // Replaces the question asked before a save replaces a file the dialog did not ask about (tests).
    void setOverwriteQuestion (platform::OverwriteQuestion question);

    void scanTargetFolder();
    void scanFolder (const juce::String& folderName);
    [[nodiscard]] const juce::Array<juce::File>& getPresetFiles() const noexcept { return presetFiles; }

    void loadPresetFile (const juce::String& path);
    void previousPreset();
    void nextPreset();

    [[nodiscard]] juce::String getSavedPresetName() const;

    // The browsed folder's name when it holds the saved preset, else the empty string.
    [[nodiscard]] juce::String findSavedPresetFolder() const;

    // False only when the chosen name is a factory preset's name. A cancelled dialog, a file
    // that could not be written, or a "no" to replacing the file that the extension added to
    // the typed name makes changes nothing and calls nothing.
    bool savePresetWithChooser (const NameCallback& onPresetName, const NameCallback& onFolderName);
    void openPresetWithChooser (const NameCallback& onPresetName, const NameCallback& onFolderName);

    static inline const juce::String extension { ".vntco" };

    // A single folder or preset name: not empty, no separator, not "." or "..", not a root,
    // and under Windows' rules no device name and no trailing dot or blank.
    // A name from a host's state or from a list is joined to the preset folder only when it passes.
    [[nodiscard]] static bool isPlainName (const juce::String& name);
    [[nodiscard]] static bool isPlainName (const juce::String& name, platform::FileNameRules rules);

    // Whether saving to the path would hit a factory preset's name: the case counts only where
    // the file system tells names apart by it.
    [[nodiscard]] static bool isFactoryPresetName (const juce::String& path,
                                                   platform::FileNameRules rules = platform::getFileNameRules());

private:
    [[nodiscard]] bool hasRootFolder() const noexcept { return rootFolder != juce::File(); }
    [[nodiscard]] juce::File folderUnderRoot (const juce::String& folderName) const;
    [[nodiscard]] juce::Array<juce::File> scanPresetFolder (const juce::File& folder) const;

    void writeFactoryPresets();
    void writeFactoryPresetsOfCategory (const juce::File& folder, int categoryIndex);
    void scanTargetFolderAndSelectSaved();
    void selectPresetByName (const juce::String& name);

    // Reads, checks and applies the file; true when the parameters took its values.
    bool loadPresetFrom (const juce::File& file);
    void step (int direction);

    [[nodiscard]] static std::optional<PresetValues> readPresetFile (const juce::File& file);
    [[nodiscard]] static bool isValidPresetData (const juce::var& data);
    void applyPresetValues (const PresetValues& values);
    [[nodiscard]] PresetValues getCurrentParameterValues() const;

    [[nodiscard]] bool isInCategoryFolder (const juce::File& file) const;
    void rescanSaveFolder();
    void takeChosenFile (const juce::File& file, const NameCallback& onPresetName, const NameCallback& onFolderName);

    [[nodiscard]] platform::FileDialogRequest makeDialogRequest (platform::FileDialogMode mode) const;

    NameCallback presetNameCallback;
    int currentIndex = 0;
    juce::File rootFolder;
    juce::File currentPresetFile;
    juce::Array<juce::File> presetFiles;
    const ParameterList& parameters;
    LockedString* targetFolder;
    LockedString* openSaveDir;
    LockedString* savedTargetFile;
    platform::FileDialogFunction fileDialog { platform::showModalFileDialog };
    platform::OverwriteQuestion overwriteQuestion { platform::askToOverwriteFile };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFileManager)
};

#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace platform
{
enum class FileDialogMode
{
    open,
    save
};

struct FileDialogRequest
{
    FileDialogMode mode = FileDialogMode::open;
    juce::String title;
    juce::File startingFolder;
    juce::String filter;
};

// Asks the user for one file; a default-constructed File means the dialog was cancelled.
using FileDialogFunction = std::function<juce::File (const FileDialogRequest&)>;

// The system's file dialog, shown modally: returns when it closes. Message thread only.
// Saving warns before overwriting an existing file.
[[nodiscard]] juce::File showModalFileDialog (const FileDialogRequest& request);

// Asks whether an existing file may be replaced; true to replace it.
using OverwriteQuestion = std::function<bool (const juce::File& file)>;

// The question the save dialog asks before it overwrites the file typed, shown modally for
// another file. Message thread only. False (keep the file) where no modal loop can run.
[[nodiscard]] bool askToOverwriteFile (const juce::File& file);

// Ends every dialog that showModalFileDialog shows as if the user had cancelled it; its call
// returns within a few milliseconds, on its own thread. Any thread.
void cancelFileDialogs() noexcept;

// How many calls of showModalFileDialog have not returned yet. Any thread.
[[nodiscard]] int getNumFileDialogsShowing() noexcept;
} // namespace platform

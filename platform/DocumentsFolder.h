#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace platform
{
// The current user's Documents folder, or a default-constructed File when the system
// cannot say where it is. Nothing is created.
[[nodiscard]] juce::File getUserDocumentsFolder();

// Tests only: makes getUserDocumentsFolder answer this folder (a default File for
// "unknown") until reset with std::nullopt. Not thread-safe; set it before creating
// the objects that ask.
void overrideUserDocumentsFolderForTesting (std::optional<juce::File> folder);
} // namespace platform

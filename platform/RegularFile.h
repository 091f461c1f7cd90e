#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// True for a regular file (after following links); false for folders, devices, sockets and
// named pipes, whose opening can block for ever, and for nothing at all.
[[nodiscard]] bool isRegularFile (const juce::File& file);

// The regular files directly inside the folder whose names match the wildcard, in the order in
// which Windows lists a folder (compareNamesAsWindowsLists) on every system, so that lists and
// stepping do not follow a disk's own order (hash order on Linux).
[[nodiscard]] juce::Array<juce::File> findRegularFilesInNameOrder (const juce::File& folder, const juce::String& wildcard);
} // namespace platform

#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// True for a regular file (after following links); false for folders, devices, sockets and
// named pipes, whose opening can block for ever, and for nothing at all.
[[nodiscard]] bool isRegularFile (const juce::File& file);
} // namespace platform

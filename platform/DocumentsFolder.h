#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The current user's Documents folder, or a default-constructed File when the system
// cannot say where it is. Nothing is created.
[[nodiscard]] juce::File getUserDocumentsFolder();
} // namespace platform

#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// How the file system takes a single file or folder name.
struct FileNameRules
{
    // Names that differ only in case name the same file (Windows).
    bool ignoresCase = false;
    // Device names (CON, NUL, COM1 ...), with or without an extension, and names ending in a
    // dot or a blank do not name an ordinary file there (Windows).
    bool refusesWindowsNames = false;
};

inline constexpr FileNameRules windowsFileNameRules { true, true };

// The rules of the system this runs on.
[[nodiscard]] FileNameRules getFileNameRules() noexcept;

// True when Windows would not take the name as an ordinary file or folder name.
[[nodiscard]] bool isRefusedByWindows (const juce::String& name);
} // namespace platform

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

// The order in which Windows lists a folder: UTF-16 units compared one by one after upper-casing,
// so case does not count. Names that differ only in case (which a case-sensitive disk can hold)
// follow their exact units. Negative when a comes first, 0 only for equal names.
[[nodiscard]] int compareNamesAsWindowsLists (const juce::String& a, const juce::String& b);
} // namespace platform

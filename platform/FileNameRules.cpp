#include "platform/FileNameRules.h"

namespace platform
{
FileNameRules getFileNameRules() noexcept
{
#if JUCE_WINDOWS
    return windowsFileNameRules;
#else
    return {};
#endif
}

bool isRefusedByWindows (const juce::String& name)
{
    if (name.endsWithChar ('.') || name.endsWithChar (' '))
        return true;

    // The device is meant whatever follows the first dot, and blanks before it are dropped.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();

    static const juce::StringArray devices { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$" };

    if (devices.contains (stem))
        return true;

    if (stem.length() != 4 || ! (stem.startsWith ("COM") || stem.startsWith ("LPT")))
        return false;

    // COM0 to COM9 and LPT0 to LPT9, also with the superscript digits 1, 2 and 3.
    const auto digit = stem[3];
    return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}
} // namespace platform

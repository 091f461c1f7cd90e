/*
 * Judges file names by Windows conventions on every system: which names it refuses and in what
 * order it lists them. Only getFileNameRules depends on the platform built for. Nothing here
 * touches the disk or keeps changing state.
 */
#include "platform/FileNameRules.h"

#include <algorithm>
#include <vector>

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

    // The lookup is case-sensitive, hence the upper-casing above: "nul .txt" is cut to "NUL" and
    // refused.
    if (devices.contains (stem))
        return true;

    // "COM10" has five characters and passes, as does plain "COM".
    if (stem.length() != 4 || ! (stem.startsWith ("COM") || stem.startsWith ("LPT")))
        return false;

    // COM0 to COM9 and LPT0 to LPT9, also with the superscript digits 1, 2 and 3.
    const auto digit = stem[3];
    return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

int compareNamesAsWindowsLists (const juce::String& a, const juce::String& b)
{
    const auto unitsOf = [] (const juce::String& text) {
        std::vector<juce::uint32> units;
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = (juce::uint32) p.getAndAdvance();
            if (c < 0x10000)
            {
                units.push_back (c);
                continue;
            }
            // Above 0xFFFF a character becomes two units: 0x1F600 gives 0xD83D and 0xDE00, so it
            // sorts before 0xFF01 although its code is higher.
            units.push_back (0xd800 + ((c - 0x10000) >> 10));
            units.push_back (0xdc00 + ((c - 0x10000) & 0x3ff));
        }
        return units;
    };

    // A surrogate is no character of its own, and has no case.
    const auto upper = [] (juce::uint32 unit) {
        if (unit >= 0xd800 && unit <= 0xdfff)
            return unit;
        const auto upperUnit = (juce::uint32) juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) unit);
        return upperUnit < 0x10000 ? upperUnit : unit;
    };

    const auto unitsA = unitsOf (a), unitsB = unitsOf (b);
    const auto common = std::min (unitsA.size(), unitsB.size());

    for (size_t i = 0; i < common; ++i)
        if (upper (unitsA[i]) != upper (unitsB[i]))
            return upper (unitsA[i]) < upper (unitsB[i]) ? -1 : 1;

    // Equal so far apart from case: the shorter name goes first, "ab" before "ABC".
    if (unitsA.size() != unitsB.size())
        return unitsA.size() < unitsB.size() ? -1 : 1;

    // Only case can differ now: "A" (0x41) goes before "a" (0x61), which leaves 0 for identical
    // names alone.
    for (size_t i = 0; i < common; ++i)
        if (unitsA[i] != unitsB[i])
            return unitsA[i] < unitsB[i] ? -1 : 1;

    return 0;
}
} // namespace platform

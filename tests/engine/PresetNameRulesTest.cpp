/*
 * Checks the preset name rules by passing the rule set in explicitly, so Windows behaviour is
 * tested on other systems too. The factory name and plain name tests go through PresetFileManager,
 * while the ordering test calls the platform comparison directly. The tests share no state beyond
 * the two constant rule sets, so they can run in any order.
 */
#include "engine/PresetFileManager.h"
#include "platform/FileNameRules.h"

#include <gtest/gtest.h>

namespace
{
constexpr platform::FileNameRules caseSensitiveRules {};
constexpr auto windowsRules = platform::windowsFileNameRules;

TEST (PresetNameRules, FactoryNamesIgnoreCaseWhereTheDiskDoes)
{
    const auto sep = juce::File::getSeparatorString();
    // The folder and the extension vary on purpose: the last path has an unrelated folder and no
    // extension, yet still has to match by its final name.
    const juce::String paths[] = { "Drum" + sep + "bass boss.vntco", "Other" + sep + "YES MASTER.vntco",
                                   sep + "anywhere" + sep + "kick knocker" };

    for (const auto& path : paths)
    {
        SCOPED_TRACE (path);
        EXPECT_TRUE (PresetFileManager::isFactoryPresetName (path, windowsRules));
        EXPECT_FALSE (PresetFileManager::isFactoryPresetName (path, caseSensitiveRules));
    }

    EXPECT_TRUE (PresetFileManager::isFactoryPresetName ("Drum" + sep + "Bass Boss.vntco", caseSensitiveRules));
    // One extra letter has to break the match, so ignoring case must not turn into prefix
    // matching.
    EXPECT_FALSE (PresetFileManager::isFactoryPresetName ("Drum" + sep + "Bass Bossa.vntco", windowsRules));
}

TEST (PresetNameRules, WindowsRefusesDeviceNamesAndTrailingDotsOrBlanks)
{
    // A device name counts up to the first dot, with blanks before it dropped: "con.txt.vntco" and
    // "CON .vntco" both reduce to CON. The bytes c2 b9 are a superscript one, which Windows treats
    // as a port digit.
    const char* refused[] = { "CON", "con", "Nul", "PRN", "AUX", "COM1", "com9", "LPT3", "COM0",
                              "NUL.vntco", "con.txt.vntco", "CON .vntco", "CONIN$", "conout$",
                              "COM\xc2\xb9", "Drum.", "Drum ", "name. ", "..." };
    // Near misses: COM10 has two digits, COM has none, and "x CON" merely ends in a device name.
    const char* accepted[] = { "CONSOLE", "Con Brio", "COM10", "COM", "LPTX", "NULL", "Drum", "A.B",
                               ".hidden", "COMA", "x CON" };

    for (const auto* name : refused)
    {
        const auto text = juce::String::fromUTF8 (name);
        SCOPED_TRACE (text);
        EXPECT_FALSE (PresetFileManager::isPlainName (text, windowsRules));
        EXPECT_TRUE (platform::isRefusedByWindows (text));
    }

    for (const auto* name : accepted)
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (PresetFileManager::isPlainName (name, windowsRules));
    }

    // The other rules hold under both.
    for (const auto& name : { "", ".", "..", "a/b", "a\\b" })
        EXPECT_FALSE (PresetFileManager::isPlainName (name, windowsRules)) << name;

#if ! JUCE_WINDOWS
    // Here only the separators and roots of this system count.
    EXPECT_TRUE (PresetFileManager::isPlainName ("CON"));
    EXPECT_TRUE (PresetFileManager::isPlainName ("Drum."));
#endif
}
TEST (PresetNameRules, NamesInTheOrderWindowsListsThem)
{
    // Each name comes before the next one.
    const char* ordered[] = {
        "10 Ten", "Alpha", "alpha 2", "B1", "b2", "Bass Boss", "bass Boss", "bass boss", "Kick Knocker",
        "Zed", "_under",
        "\xc3\xa9" "clair",  // é, upper case U+00C9
        "\xf0\x9f\x98\x80", // U+1F600, the units D83D DE00: before U+FF21 as Windows compares units,
        "\xef\xbd\x81",      // fullwidth a (upper case U+FF21), though its code point is lower
    };

    for (size_t i = 0; i + 1 < std::size (ordered); ++i)
    {
        const auto a = juce::String::fromUTF8 (ordered[i]), b = juce::String::fromUTF8 (ordered[i + 1]);
        SCOPED_TRACE (a + " < " + b);
        // "bass Boss" and "bass boss" are equal without case, so a tie-break has to order them: B
        // (0x42) precedes b (0x62).
        EXPECT_LT (platform::compareNamesAsWindowsLists (a, b), 0);
        EXPECT_GT (platform::compareNamesAsWindowsLists (b, a), 0);
        EXPECT_EQ (platform::compareNamesAsWindowsLists (a, a), 0);
    }
}
} // namespace


/*
 * Holds the factory presets to one sheet of expected values at three stages: the built-in tables,
 * the files written to disk and the parameters of a new processor. Constructing a processor or a
 * PresetFileManager is what writes the files, so the tests damage or read the tree around such a
 * construction. The sheet keeps its values as decimal text, which is parsed with strtod for
 * numbers and turned into file text by expectedFactoryFileText for byte comparisons.
 */
#include "FactoryPresetSheet.h"
#include "PresetTestSupport.h"
#include "engine/FactoryPresets.h"

#include <atomic>
#include <cstdlib>
#include <iterator>
#include <thread>

namespace
{
// Works in two passes: the names in each folder must match the sheet exactly, then each file's
// contents must. A file that cannot be loaded ends this helper through its ASSERT, but the calling
// test goes on.
void expectFactoryTreeExact (const juce::File& root)
{
    for (const auto* folder : { "Bass", "Drum", "Other" })
    {
        SCOPED_TRACE (folder);
        juce::StringArray expectedNames, names;

        for (const auto& row : factorySheet)
            if (juce::String (row.folder) == folder)
                expectedNames.add (juce::String (row.name) + ".vntco");

        // Nothing else, so no temporary file is left behind either.
        for (const auto& file : root.getChildFile (folder).findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (file.getFileName());

        // Directory listings come in no fixed order, so both lists are sorted before they are
        // compared.
        expectedNames.sort (false);
        names.sort (false);
        EXPECT_EQ (names, expectedNames);
    }

    for (const auto& row : factorySheet)
    {
        SCOPED_TRACE (row.name);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (root.getChildFile (row.folder).getChildFile (juce::String (row.name) + ".vntco").loadFileAsData (bytes));
        EXPECT_EQ (bytes.toString(), juce::String (expectedFactoryFileText (row)));
    }
}
} // namespace

TEST (FactoryPresets, TablesMatchTheSheet)
{
    EXPECT_EQ (FactoryPresets::categoryNames, (juce::StringArray { "Bass", "Drum", "Other" }));

    int rows = 0;
    for (size_t c = 0; c < FactoryPresets::presetNames.size(); ++c)
    {
        EXPECT_EQ (FactoryPresets::presetNames[c].size(), FactoryPresets::presetValues[c].size());
        rows += FactoryPresets::presetNames[c].size();
    }
    // The loop below starts from the sheet and would not notice a table entry that the sheet
    // lacks; the count does.
    EXPECT_EQ (rows, (int) std::size (factorySheet));

    for (const auto& row : factorySheet)
    {
        SCOPED_TRACE (row.name);
        const auto& names = FactoryPresets::presetNames[(size_t) row.category];
        ASSERT_EQ (names[row.position], row.name);

        const auto& values = FactoryPresets::presetValues[(size_t) row.category][row.position];
        // Stops here on a wrong size, since the loop below indexes 36 values.
        ASSERT_EQ (values.size(), 36);

        for (int i = 0; i < 36; ++i)
        {
            SCOPED_TRACE (i);
            // The type matters as well as the value: whole numbers are stored as doubles so that
            // the file reads 1.0 and not 1.
            ASSERT_TRUE (values[i].isDouble());
            const auto value = static_cast<double> (values[i]);
            // Exact equality is intended, because the same decimal text gives the same double.
            EXPECT_EQ (value, std::strtod (row.values[i], nullptr));
            EXPECT_TRUE (value >= 0.0 && value <= 1.0);
            if (isSwitchParameter (i))
                EXPECT_TRUE (value == 0.0 || value == 1.0);
        }
    }
}

TEST_F (PresetFixture, FactoryFileBytesAreExact)
{
    // Golden bytes of one file, written out by hand.
    const char* const acGuitarMaker = "[\r\n  0.6473132371902466,\r\n  1.0,\r\n  0.06491227447986603,\r\n  1.0,\r\n"
                                      "  0.5,\r\n  0.5,\r\n  0.0,\r\n  1.0,\r\n  0.0,\r\n  0.7641509771347046,\r\n"
                                      "  0.0,\r\n  1.0,\r\n  0.0,\r\n  1.0,\r\n  0.0,\r\n  0.7735849618911743,\r\n"
                                      "  0.0,\r\n  1.0,\r\n  1.0,\r\n  0.0,\r\n  0.0,\r\n  0.943396270275116,\r\n"
                                      "  0.0,\r\n  1.0,\r\n  0.0,\r\n  0.0,\r\n  0.0,\r\n  0.5,\r\n  0.0,\r\n"
                                      "  1.0,\r\n  1.0,\r\n  0.0,\r\n  0.0,\r\n  1.0,\r\n  0.0,\r\n  1.0\r\n]";
    // Checked against a literal, so a mistake in expectedFactoryFileText cannot hide itself here.
    // The format has CRLF line ends, two spaces of indent and no line break after the closing
    // bracket.
    EXPECT_EQ (readBytes (root().getChildFile ("Bass/AC Guitar Maker.vntco")), acGuitarMaker);

    expectFactoryTreeExact (root());
}

TEST_F (PresetFixture, NewInstanceStartsWithBassBossFromDrum)
{
    EXPECT_EQ (processor->getTargetFolder(), "Drum");
    EXPECT_EQ (processor->getSavedTargetFile(), "Bass Boss");
    // The open/save folder is Bass although the loaded preset comes from Drum; the two are kept
    // separately.
    EXPECT_EQ (processor->getOpenSaveDir(), root().getChildFile ("Bass").getFullPathName());

    const auto& bassBoss = factorySheet[3];
    // Guards the fixed index, so that a reordered sheet fails here and not as 36 puzzling value
    // differences.
    ASSERT_STREQ (bassBoss.name, "Bass Boss");
    const auto values = parameterValues();

    for (int i = 0; i < 36; ++i)
    {
        SCOPED_TRACE (getParameterName (i));
        // Values are normalised, 0 to 1. The tolerance allows for float storage and conversion
        // through the parameter's range.
        EXPECT_NEAR (values[(size_t) i], std::strtod (bassBoss.values[i], nullptr), 1.0e-5);
    }

    // The same values as the host sees them, in its own parameter order.
    const auto& hostParameters = processor->getParameters();
    ASSERT_EQ (hostParameters.size(), 36);
    for (auto* parameter : hostParameters)
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        int index = 0;
        // Finds the sheet column by parameter ID, as the host's order need not be the index order.
        // An unknown ID leaves index at 36, and the ASSERT below stops before that is used to read
        // the row.
        while (index < 36 && getParameterId (index) != ranged->getParameterID())
            ++index;
        ASSERT_LT (index, 36) << ranged->getParameterID();
        EXPECT_NEAR (parameter->getValue(), std::strtod (bassBoss.values[index], nullptr), 1.0e-5) << ranged->getParameterID();
    }

    EXPECT_TRUE (processor->isPreampOn());
    EXPECT_TRUE (processor->isAutoMakeupOn());
    EXPECT_FALSE (processor->isLimiterOn());

    // The stepping list is the Drum folder's.
    ASSERT_EQ (store().getPresetFiles().size(), 5);
    for (const auto& file : store().getPresetFiles())
        EXPECT_EQ (file.getParentDirectory(), root().getChildFile ("Drum"));
}

TEST_F (PresetFixture, EditedOrTruncatedFactoryFilesAreRestoredWhole)
{
    const auto drum = root().getChildFile ("Drum");
    // Much longer than a real preset, so a rewrite that did not shorten the file would leave a
    // tail of x behind. The next lines cover an empty file, a deleted file and a deleted folder.
    writeText (drum.getChildFile ("Bass Boss.vntco"), juce::String::repeatedString ("x", 5000));
    writeText (root().getChildFile ("Other/Yes Master.vntco"), {});
    ASSERT_TRUE (drum.getChildFile ("Cymbal Tamer.vntco").deleteFile());
    ASSERT_TRUE (root().getChildFile ("Bass").deleteRecursively());

    // Constructing it is the step under test: the fixture's own processor was created before the
    // damage.
    const VantrelCompressorAudioProcessor second;
    expectFactoryTreeExact (root());
}

TEST_F (PresetFixture, ReadersNeverSeePartOfAFactoryFile)
{
    // Another instance starting at the same time rewrites the same files.
    const auto file = root().getChildFile ("Drum/Bass Boss.vntco");
    const juce::String expected (expectedFactoryFileText (factorySheet[3]));
    std::atomic<bool> done { false };

    std::thread writer ([this, &done]
                        {
                            for (int n = 0; n < 60; ++n)
                            {
                                // The manager is given pointers to these strings, so they are
                                // declared first and outlive it. Being local, they also keep the
                                // fixture processor's own strings out of the writer thread.
                                LockedString target { "Drum" }, openSave, saved;
                                const PresetFileManager other ("VantrelStudio_DuskharowCompressor",
                                                               processor->getParameterList(), &target, &openSave, &saved);
                            }
                            done = true;
                        });

    // Only the test thread touches these counters, so they need no atomics; done is the one flag
    // the two threads share.
    int reads = 0, wrong = 0, missing = 0;
    juce::String sample;
    while (! done)
    {
        juce::MemoryBlock bytes;
        ++reads;
        // Counted apart from wrong contents: a writer that deleted the file before replacing it
        // would show up here, one that wrote in place would show up as a partial text.
        if (! file.loadFileAsData (bytes))
            ++missing;
        else if (bytes.toString() != expected)
        {
            ++wrong;
            sample = bytes.toString();
        }
    }
    // Joined before the checks, because the thread uses done by reference and destroying a
    // joinable std::thread ends the program.
    writer.join();

    // If the writer finished before the first read, the two zero counts below would prove nothing.
    EXPECT_GT (reads, 0);
    EXPECT_EQ (wrong, 0) << sample;
    EXPECT_EQ (missing, 0);
}

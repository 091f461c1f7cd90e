#include "PresetTestSupport.h"
#include "engine/FactoryPresets.h"

#include <cstdlib>
#include <iterator>

namespace
{
struct FactoryRow
{
    int category, position;
    const char* folder;
    const char* name;
    const char* values[36];
};

// Typed from the preset sheet, as the exact text each value has in its file.
const FactoryRow factorySheet[] = {
    { 0, 0, "Bass", "AC Guitar Maker",
      {
          "0.6473132371902466", "1.0", "0.06491227447986603", "1.0", "0.5", "0.5",
          "0.0", "1.0", "0.0", "0.7641509771347046", "0.0", "1.0",
          "0.0", "1.0", "0.0", "0.7735849618911743", "0.0", "1.0",
          "1.0", "0.0", "0.0", "0.943396270275116", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.5", "0.0", "1.0",
          "1.0", "0.0", "0.0", "1.0", "0.0", "1.0"
      } },
    { 0, 1, "Bass", "Analog Level",
      {
          "0.6473129391670227", "0.3280004560947418", "0.2389878630638123", "0.1394095420837402", "0.5", "0.5",
          "0.0", "1.0", "0.0", "0.7641509771347046", "0.0", "1.0",
          "0.0", "1.0", "0.0", "0.5", "0.0", "0.370000422000885",
          "1.0", "0.0", "0.0", "0.5", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.5", "0.0", "1.0",
          "0.0", "0.0", "0.0", "1.0", "0.0", "1.0"
      } },
    { 0, 2, "Bass", "Guitar Helper",
      {
          "0.9020816683769226", "0.2893336117267609", "0.2055559307336807", "0.1689021587371826", "0.5", "0.5",
          "0.0", "1.0", "0.0", "0.7641509771347046", "0.6599998474121094", "1.0",
          "1.0", "1.0", "0.0", "0.4245283007621765", "0.0", "0.7400002479553223",
          "1.0", "0.0", "0.0", "0.5", "0.06999997794628143", "0.4000005125999451",
          "1.0", "0.0", "0.0", "0.2924528121948242", "0.01999999955296516", "0.3100005984306335",
          "1.0", "0.0", "0.0", "0.0", "1.0", "0.0"
      } },
    { 1, 0, "Drum", "Bass Boss",
      {
          "0.4900000691413879", "0.5840004086494446", "0.3489152789115906", "0.2997671067714691", "0.5", "0.5",
          "0.0", "1.0", "0.0", "0.7641509771347046", "0.4900000691413879", "1.0",
          "1.0", "1.0", "0.0", "0.7735850214958191", "0.0", "0.6100003719329834",
          "1.0", "0.0", "0.0", "0.943396270275116", "0.0", "0.3500004410743713",
          "1.0", "0.0", "0.0", "0.2924528121948242", "0.05999999493360519", "0.3000005185604095",
          "1.0", "0.0", "0.0", "1.0", "0.0", "1.0"
      } },
    { 1, 1, "Drum", "Cymbal Tamer",
      {
          "0.6329896450042725", "0.06638548523187637", "0.04646983370184898", "0.4608299136161804", "0.5", "0.5",
          "0.0", "1.0", "0.0", "0.7641509771347046", "0.5", "1.0",
          "1.0", "1.0", "0.0", "0.7735850214958191", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.943396270275116", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.2924528121948242", "0.0", "0.4800004959106445",
          "1.0", "0.0", "0.0", "1.0", "0.0", "0.0"
      } },
    { 1, 2, "Drum", "Kick Knocker",
      {
          "1.0", "0.3361456692218781", "0.01197895500808954", "0.0", "0.5", "0.5",
          "0.0", "1.0", "0.0", "0.7641509771347046", "0.8799998760223389", "1.0",
          "1.0", "1.0", "0.0", "0.7735850214958191", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.5", "0.0", "0.1100001186132431",
          "1.0", "0.0", "0.0", "0.2924528121948242", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.0", "1.0", "0.0"
      } },
    { 1, 3, "Drum", "Paralell Drummer",
      {
          "0.7750634551048279", "0.8342872262001038", "0.1440891921520233", "0.1394095420837402", "0.6128553152084351", "0.5",
          "0.0", "0.5087472796440125", "0.0", "0.7641509771347046", "0.6699998378753662", "1.0",
          "1.0", "1.0", "0.0", "0.4245283007621765", "0.0", "1.0",
          "1.0", "0.0", "0.0", "0.5", "0.0", "0.1800006628036499",
          "1.0", "0.0", "0.0", "0.2924528121948242", "0.0", "1.0",
          "0.0", "0.0", "0.0", "1.0", "1.0", "1.0"
      } },
    { 1, 4, "Drum", "Snare Snorer",
      {
          "0.6473132371902466", "0.163543239235878", "0.0", "0.1341047585010529", "0.5", "0.5",
          "0.0", "1.0", "0.0", "0.7641509771347046", "0.0", "1.0",
          "0.0", "1.0", "0.0", "0.7735849618911743", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.5", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.2924528121948242", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.0", "1.0", "1.0"
      } },
    { 2, 0, "Other", "Vocal Pressure",
      {
          "0.0", "0.7610130310058594", "0.0245189294219017", "0.1047437936067581", "0.5066385269165039", "0.5125395059585571",
          "0.0", "0.7942050695419312", "0.0", "0.7641509771347046", "0.0", "1.0",
          "0.0", "1.0", "0.0", "0.1792452931404114", "0.0", "1.0",
          "0.0", "0.0", "0.0", "0.943396270275116", "0.0", "0.08000048249959946",
          "1.0", "0.0", "0.0", "0.5", "0.0", "0.3100006878376007",
          "1.0", "0.0", "0.0", "1.0", "1.0", "1.0"
      } },
    { 2, 1, "Other", "Yes Master",
      {
          "0.8911013007164001", "0.1753104031085968", "0.332562655210495", "0.3681001663208008", "0.6614341139793396", "0.5",
          "0.0", "1.0", "0.0", "0.7641509771347046", "0.8199996948242188", "1.0",
          "1.0", "1.0", "0.0", "0.5", "0.0", "0.310000479221344",
          "1.0", "0.0", "0.0", "0.5", "0.179999977350235", "0.3900004923343658",
          "1.0", "0.0", "0.0", "0.5", "0.200000062584877", "0.4300005435943604",
          "1.0", "0.0", "0.0", "0.0", "1.0", "0.0"
      } }
};

juce::String expectedFileText (const FactoryRow& row)
{
    juce::StringArray lines;
    for (const auto* value : row.values)
        lines.add (juce::String ("  ") + value);
    return "[\r\n" + lines.joinIntoString (",\r\n") + "\r\n]";
}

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

        expectedNames.sort (false);
        names.sort (false);
        EXPECT_EQ (names, expectedNames);
    }

    for (const auto& row : factorySheet)
    {
        SCOPED_TRACE (row.name);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (root.getChildFile (row.folder).getChildFile (juce::String (row.name) + ".vntco").loadFileAsData (bytes));
        EXPECT_EQ (bytes.toString(), expectedFileText (row));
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
    EXPECT_EQ (rows, (int) std::size (factorySheet));

    for (const auto& row : factorySheet)
    {
        SCOPED_TRACE (row.name);
        const auto& names = FactoryPresets::presetNames[(size_t) row.category];
        ASSERT_EQ (names[row.position], row.name);

        const auto& values = FactoryPresets::presetValues[(size_t) row.category][row.position];
        ASSERT_EQ (values.size(), 36);

        for (int i = 0; i < 36; ++i)
        {
            SCOPED_TRACE (i);
            ASSERT_TRUE (values[i].isDouble());
            const auto value = static_cast<double> (values[i]);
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
    EXPECT_EQ (readBytes (root().getChildFile ("Bass/AC Guitar Maker.vntco")), acGuitarMaker);

    expectFactoryTreeExact (root());
}

TEST_F (PresetFixture, NewInstanceStartsWithBassBossFromDrum)
{
    EXPECT_EQ (processor->getTargetFolder(), "Drum");
    EXPECT_EQ (processor->getSavedTargetFile(), "Bass Boss");
    EXPECT_EQ (processor->getOpenSaveDir(), root().getChildFile ("Bass").getFullPathName());

    const auto& bassBoss = factorySheet[3];
    ASSERT_STREQ (bassBoss.name, "Bass Boss");
    const auto values = parameterValues();

    for (int i = 0; i < 36; ++i)
    {
        SCOPED_TRACE (getParameterName (i));
        EXPECT_NEAR (values[(size_t) i], std::strtod (bassBoss.values[i], nullptr), 1.0e-5);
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
    writeText (drum.getChildFile ("Bass Boss.vntco"), juce::String::repeatedString ("x", 5000));
    writeText (root().getChildFile ("Other/Yes Master.vntco"), {});
    ASSERT_TRUE (drum.getChildFile ("Cymbal Tamer.vntco").deleteFile());
    ASSERT_TRUE (root().getChildFile ("Bass").deleteRecursively());

    const VantrelCompressorAudioProcessor second;
    expectFactoryTreeExact (root());
}

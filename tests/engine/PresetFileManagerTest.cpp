/*
 * Runs the preset store against real files: a test writes presets below a preset root, lets the
 * store scan, step, open or save, then checks parameter values, the strings the processor holds,
 * the disk and the names passed to callbacks. The fixture replaces the file dialog and the
 * overwrite question with lambdas that record what was asked and return a prepared answer, so that
 * answer has to be set before saving or opening. Recorded names pile up within a test unless it
 * clears them. The last two tests build their own processor in a temporary home, because they need
 * the folders arranged before it starts.
 */
#include "MouseDispatch.h"
#include "PresetTestSupport.h"
#include "engine/CompressorEngine.h"
#include "look/VantrelSizeChanger.h"
#include "platform/DocumentsFolder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <set>
#include <thread>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
// Thirty-six values with a marker in Mix, the switches off.
juce::String markedPreset (double mix)
{
    // Parameters other than Mix and the switches get 0.25, so two files made here differ in Mix
    // alone. Reading Mix after a load therefore tells which file was applied.
    juce::StringArray numbers;
    for (int i = 0; i < NumParameters; ++i)
        numbers.add (i == Mix ? juce::String (mix) : isSwitchParameter (i) ? "0" : "0.25");
    return presetText (numbers);
}

// Keeps the order of the files, so an index into the result is also a position in the store's
// list. The stepping tests depend on this.
juce::StringArray presetNamesOf (const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    for (const auto& file : files)
        names.add (file.getFileNameWithoutExtension());
    return names;
}

// A file that exists and opens but cannot be read, whoever runs the test (root reads past
// any permission bits): this process's own memory image, whose first page is never mapped.
juce::File makeUnreadableFile (const juce::File& file)
{
#if JUCE_LINUX
    EXPECT_TRUE (juce::File ("/proc/self/mem").createSymbolicLink (file, true));
    EXPECT_TRUE (file.existsAsFile());
#endif
    // Off Linux no link is made and the path comes back as it was given, so there the case amounts
    // to one more missing file.
    return file;
}

// Shared setup for the store tests. The snapshot, marker and locating helpers exist so that
// "nothing changed" and "this file was loaded" can each be checked in a line or two.
class PresetStore : public PresetFixture
{
protected:
    // stepNames is fed by the callback installed in the constructor, which reports stepping; the
    // other two are fed by the callbacks handed over with each save or open. Keeping them apart
    // lets a test see which route reported a name.
    juce::StringArray stepNames, presetCallbacks, folderCallbacks;
    std::vector<platform::FileDialogRequest> requests;
    // Left default-constructed, this is the empty file, which stands for a cancelled dialog.
    juce::File dialogAnswer;
    juce::StringArray overwriteQuestions; // the files asked about
    // With the default "no", a save that needs the question answered writes nothing unless the
    // test opts in.
    bool overwriteAnswer = false;

    PresetStore()
    {
        // Installed after the base class has built the processor, so names from start-up are not
        // recorded and stepNames begins empty.
        store().setPresetNameCallback ([this] (juce::String name) { stepNames.add (name); });
        store().setFileDialog ([this] (const platform::FileDialogRequest& request)
                               {
                                   requests.push_back (request);
                                   return dialogAnswer;
                               });
        store().setOverwriteQuestion ([this] (const juce::File& file)
                                      {
                                          overwriteQuestions.add (file.getFullPathName());
                                          return overwriteAnswer;
                                      });
    }

    // Builds a path outside the preset root and creates nothing. The refusal test relies on that
    // when it checks that the folder still does not exist.
    [[nodiscard]] juce::File elsewhere() const { return home.getFolder().getChildFile ("Elsewhere"); }
    // The normalised value, which compares directly with the 0 to 1 numbers written in preset
    // files.
    [[nodiscard]] float mix() const { return processor->getParameterList()[Mix]->getValue(); }

    // False means the name was refused. A cancelled dialog and a file that could not be written
    // both return true, so whether something was saved has to be read from the callbacks or the
    // disk.
    bool save()
    {
        return store().savePresetWithChooser ([this] (juce::String name) { presetCallbacks.add (name); },
                                              [this] (juce::String name) { folderCallbacks.add (name); });
    }

    void open()
    {
        store().openPresetWithChooser ([this] (juce::String name) { presetCallbacks.add (name); },
                                       [this] (juce::String name) { folderCallbacks.add (name); });
    }

    // Snapshot of the three strings the processor keeps about presets, compared as a whole to show
    // that a call left them alone.
    struct Strings
    {
        juce::String target, saved, openSave;
        bool operator== (const Strings& o) const { return target == o.target && saved == o.saved && openSave == o.openSave; }
    };

    [[nodiscard]] Strings strings() const
    {
        return { processor->getTargetFolder(), processor->getSavedTargetFile(), processor->getOpenSaveDir() };
    }

    // The stepping position is the store's own; find it by stepping once and looking at the name.
    int stepForwardAndLocate()
    {
        // The step moves the position and loads a preset, so the index returned is the one after
        // the step. If no name was ever recorded, index -1 gives an empty string, which is not in
        // the list, and the result is -1; callers check for that.
        store().nextPreset();
        return presetNamesOf (store().getPresetFiles()).indexOf (stepNames[stepNames.size() - 1]);
    }
};

TEST_F (PresetStore, InvalidFilesChangeNothing)
{
    // One number short of the 36 a preset holds. Cases that append a single element, such as true
    // or null, come out at the right count, so their rejection has to rest on the kind of element.
    const auto numbers35 = repeatedNumber ("0.125", 35);
    // Several cases are wrong in one respect alone. The object wraps a full 36-number array, 1e999
    // is valid JSON syntax but overflows a double, and the oversized text is still a correct
    // array: substring (1) drops the second opening bracket, leaving 70000 spaces as the sole
    // difference.
    const struct
    {
        const char* label;
        juce::String content;
    } cases[] = {
        { "35 numbers", presetText (numbers35) },
        { "37 numbers", presetText (repeatedNumber ("0.125", 37)) },
        { "a string", presetText (numbers35) .replace ("]", ", \"0.125\"]") },
        { "true", presetText (numbers35).replace ("]", ", true]") },
        { "null", presetText (numbers35).replace ("]", ", null]") },
        { "nested", presetText (numbers35).replace ("]", ", [0.125]]") },
        { "object element", presetText (numbers35).replace ("]", ", {\"a\": 1}]") },
        { "object", "{\"values\": " + presetText (repeatedNumber ("0.125", 36)) + "}" },
        { "not JSON", "Bass Boss" },
        { "empty", "" },
        { "1e999", presetText (numbers35).replace ("]", ", 1e999]") },
        { "nesting bomb", juce::String::repeatedString ("[", 100000) },
        { "bracket in a string", presetText (numbers35).replace ("]", ", \"]]]]\", [[[[0]]]]]") },
        { "oversized", "[" + juce::String::repeatedString (" ", 70000) + presetText (repeatedNumber ("0.125", 36)).substring (1) },
    };

    const auto folder = root().getChildFile ("Cases");
    juce::Array<juce::File> files;
    for (const auto& c : cases)
        files.add (writeText (folder.getChildFile (juce::String (c.label) + ".vntco"), c.content));
    // Just the path is added; no file is written for it.
    files.add (folder.getChildFile ("missing.vntco"));
    files.add (folder.getChildFile ("folder.vntco"));
    // Acts on the entry added last, so it has to run before the next add.
    ASSERT_TRUE (files.getLast().createDirectory());
    files.add (makeUnreadableFile (home.getFolder().getChildFile ("Unreadable.vntco")));

    const auto before = parameterValues();
    const auto stringsBefore = strings();

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        // Taken afresh for each file because openSave carries over from the round before: a
        // missing file or a folder must leave it where that round put it. The load by path comes
        // first and may not move even this string, while the dialog may.
        auto expected = strings();
        store().loadPresetFile (file.getFullPathName());
        EXPECT_TRUE (strings() == expected);

        dialogAnswer = file;
        open();

        // Only the dialog's starting folder follows an existing file that fails to load.
        if (file.existsAsFile())
            expected.openSave = file.getParentDirectory().getFullPathName();

        EXPECT_EQ (parameterValues(), before);
        EXPECT_EQ (strings().target, stringsBefore.target);
        EXPECT_EQ (strings().saved, stringsBefore.saved);
        EXPECT_TRUE (strings() == expected);
        EXPECT_TRUE (presetCallbacks.isEmpty());
        EXPECT_TRUE (folderCallbacks.isEmpty());
    }
}

TEST_F (PresetStore, IntegersFreeLayoutAndOutOfRangeValuesLoad)
{
    juce::StringArray numbers;
    std::vector<float> expected;
    for (int i = 0; i < NumParameters; ++i)
    {
        // The non-switch values rise by 0.02 with the index, from 0 up to 0.7 for index 35, so a
        // number applied to the wrong one of them shows. Switches are written as bare integers,
        // which must be accepted beside decimals.
        const auto on = i % 3 == 0;
        numbers.add (isSwitchParameter (i) ? (on ? "1" : "0") : juce::String (i / 50.0));
        expected.push_back (isSwitchParameter (i) ? (on ? 1.0f : 0.0f) : (float) i / 50.0f);
    }
    // Numbers outside 0 to 1 do not make a file invalid; they are clamped, so -0.5 is expected as
    // 0 and 7 as 1.
    numbers.set (Treshold, "-0.5");
    expected[Treshold] = 0.0f;
    numbers.set (Mix, "7");
    expected[Mix] = 1.0f;

    // Whitespace and line breaks around the commas, and around the whole array below, must not
    // matter to the reader.
    const juce::String layouts[] = { ",", " , ", ",\n\t", "\r\n,\r\n      " };
    const auto folder = root().getChildFile ("Layouts");

    for (int n = 0; n < (int) std::size (layouts); ++n)
    {
        SCOPED_TRACE (n);
        const auto file = writeText (folder.getChildFile ("Free " + juce::String (n) + ".vntco"),
                                     "\n  " + presetText (numbers, layouts[n]) + " \n");
        store().loadPresetFile (file.getFullPathName());

        const auto values = parameterValues();
        for (int i = 0; i < NumParameters; ++i)
            EXPECT_NEAR (values[(size_t) i], expected[(size_t) i], 1.0e-5) << getParameterName (i);

        EXPECT_EQ (processor->getSavedTargetFile(), "Free " + juce::String (n));
        EXPECT_EQ (processor->getTargetFolder(), "Layouts");

        // Moves Mix off the expected 1, otherwise the next layout would pass on values left by
        // this one even if its file were not loaded.
        processor->getParameterList()[Mix]->setValueNotifyingHost (0.5f);
    }
}

TEST_F (PresetStore, AutomaticModesPauseWhileValuesAreApplied)
{
    auto* engine = processor->getCompressorEngine();
    ASSERT_NE (engine, nullptr);

    // Notes the state of the flag at the moment of each value change. Looking at the flag after
    // the load would not show whether it was down while the values were going in.
    struct Recorder final : juce::AudioProcessorParameter::Listener
    {
        explicit Recorder (const std::atomic<bool>& f) : flag (f) {}
        void parameterValueChanged (int, float) override { seen.push_back (flag.load()); }
        void parameterGestureChanged (int, bool) override {}
        const std::atomic<bool>& flag;
        std::vector<bool> seen;
    } recorder (engine->autoModesEnabled);

    for (auto* parameter : processor->getParameterList())
        parameter->addListener (&recorder);

    store().loadPresetFile (root().getChildFile ("Other/Yes Master.vntco").getFullPathName());

    // The processor outlives this local recorder, so it has to be detached before the test body
    // ends.
    for (auto* parameter : processor->getParameterList())
        parameter->removeListener (&recorder);

    // Compares the length as well as the contents: one notification per parameter, each with the
    // automatic modes off. The next check makes sure they are switched on again afterwards.
    EXPECT_EQ (recorder.seen, std::vector<bool> (NumParameters, false));
    EXPECT_TRUE (engine->autoModesEnabled.load());
    EXPECT_EQ (processor->getSavedTargetFile(), "Yes Master");
}

TEST_F (PresetStore, SteppingWrapsBothWaysInScanOrder)
{
    const auto folder = root().getChildFile ("Three");
    const double marks[] = { 0.1, 0.2, 0.3 };
    for (int i = 0; i < 3; ++i)
        writeText (folder.getChildFile ("P" + juce::String (i) + ".vntco"), markedPreset (marks[i]));

    store().scanFolder ("Three");
    const auto names = presetNamesOf (store().getPresetFiles());
    ASSERT_EQ (names.size(), 3);
    // Takes the mark from the digit in the name, so "P1" gives marks[1], 0.2, wherever the scan
    // placed that file.
    const auto markOf = [&] (int position) { return marks[names[position].getLastCharacters (1).getIntValue()]; };

    const auto start = stepForwardAndLocate();
    ASSERT_GE (start, 0);

    for (const auto direction : { 1, -1 })
    {
        auto position = start;
        // Four steps through three files cross the end of the list whatever the start: from
        // position 2 forwards they visit 0, 1, 2 and 0.
        for (int s = 0; s < 4; ++s)
        {
            direction > 0 ? store().nextPreset() : store().previousPreset();
            // Adding 3 keeps the remainder from going negative: from position 0 backwards, (0 - 1
            // + 3) % 3 is 2, the last file.
            position = (position + direction + 3) % 3;
            SCOPED_TRACE (position);
            EXPECT_EQ (stepNames[stepNames.size() - 1], names[position]);
            EXPECT_EQ (processor->getSavedTargetFile(), names[position]);
            EXPECT_NEAR (mix(), markOf (position), 1.0e-6);
        }
        // Back to the start for the other direction.
        while (stepNames[stepNames.size() - 1] != names[start])
            store().nextPreset();
    }
}

// Lists and arrows follow the names, not the order in which the disk keeps them.
TEST_F (PresetStore, FolderListsAndStepsInNameOrder)
{
    // Letter case is ignored: comparing plain characters would put "Zed" before "b2". The place of
    // "_under" pins down how: the underscore is 95, after "Z" at 90 but before "a" at 97, so it
    // comes last when letters compare as upper case and would precede "Alpha" if they compared as
    // lower case.
    const juce::StringArray ordered { "10 Ten", "Alpha", "B1", "b2", "bass boss", "Kick Knocker", "Zed", "_under" };
    const auto folder = root().getChildFile ("Sorted");
    // Written in scrambled order, so neither creation order nor luck can pass for sorting. The
    // marker follows the sorted position: 0.1 for "10 Ten" up to 0.8 for "_under".
    for (const int i : { 5, 2, 7, 0, 4, 1, 6, 3 })
        writeText (folder.getChildFile (ordered[i] + ".vntco"), markedPreset (0.1 * (i + 1)));

    store().scanFolder ("Sorted");
    EXPECT_EQ (presetNamesOf (store().getPresetFiles()), ordered);

    const auto start = stepForwardAndLocate();
    ASSERT_GE (start, 0);
    // Eight steps over eight files come back to the start, so the wrap is covered wherever the
    // walk began: from 6, the second step gives (6 + 2) % 8, which is 0.
    for (int s = 1; s <= ordered.size(); ++s)
    {
        store().nextPreset();
        const auto position = (start + s) % ordered.size();
        EXPECT_EQ (stepNames[stepNames.size() - 1], ordered[position]);
        EXPECT_NEAR (mix(), 0.1 * (position + 1), 1.0e-6);
    }

    // A saved preset's folder is listed in the same order.
    dialogAnswer = folder.getChildFile ("Middle.vntco");
    ASSERT_TRUE (save());
    auto withSaved = ordered;
    // "Middle" belongs after "Kick Knocker" at 5 and before "Zed" at 6, so it takes index 6.
    withSaved.insert (6, "Middle");
    EXPECT_EQ (presetNamesOf (store().getPresetFiles()), withSaved);
}

TEST_F (PresetStore, SteppingListsOfNoneAndOneFile)
{
    root().getChildFile ("Empty").createDirectory();
    // An existing folder without files and a folder that was not created must behave alike: an
    // empty list, where stepping reports no name and leaves the values and the saved name as they
    // were.
    for (const auto* folder : { "Empty", "Missing" })
    {
        SCOPED_TRACE (folder);
        store().scanFolder (folder);
        const auto before = parameterValues();
        store().nextPreset();
        store().previousPreset();
        EXPECT_TRUE (stepNames.isEmpty());
        EXPECT_EQ (parameterValues(), before);
        EXPECT_EQ (processor->getSavedTargetFile(), "Bass Boss");
    }

    writeText (root().getChildFile ("One/Solo.vntco"), markedPreset (0.7));
    store().scanFolder ("One");
    for (const auto step : { &PresetFileManager::nextPreset, &PresetFileManager::previousPreset })
    {
        // In a list of one, both directions lead back to the same file. Zeroing Mix first shows
        // that the step loads it again and does not skip it as already current.
        processor->getParameterList()[Mix]->setValueNotifyingHost (0.0f);
        (store().*step)();
        EXPECT_EQ (stepNames, (juce::StringArray { "Solo" }));
        EXPECT_NEAR (mix(), 0.7f, 1.0e-6);
        stepNames.clear();
    }
}

TEST_F (PresetStore, SteppingAfterTheListShrankStaysInsideIt)
{
    const auto three = root().getChildFile ("Three");
    for (int i = 0; i < 3; ++i)
        writeText (three.getChildFile ("P" + juce::String (i) + ".vntco"), markedPreset (0.1 * (i + 1)));
    store().scanFolder ("Three");
    const auto shortNames = presetNamesOf (store().getPresetFiles());

    for (const auto direction : { -1, 1 })
    {
        SCOPED_TRACE (direction);
        store().scanFolder ("Drum");
        const auto drumNames = presetNamesOf (store().getPresetFiles());
        ASSERT_EQ (drumNames.size(), 5);
        // Walks to the last of the five files, whose index 4 lies outside the three-file list
        // scanned next. Five steps reach it from anywhere; the bound stops the loop if stepping is
        // broken, and the assertion after it then fails.
        for (int s = 0; s < 6 && stepForwardAndLocate() != 4; ++s) {}
        ASSERT_EQ (drumNames.indexOf (processor->getSavedTargetFile()), 4);

        store().scanFolder ("Three");
        direction < 0 ? store().previousPreset() : store().nextPreset();
        // From the stale position 4, stepping back lands on the last entry, 2, and stepping
        // forward on the first, 0. Simply taking the next index modulo three would give 5 % 3,
        // which is 2, so the forward case tells the two apart.
        EXPECT_EQ (stepNames[stepNames.size() - 1], shortNames[direction < 0 ? 2 : 0]);
    }
}

TEST_F (PresetStore, SteppingPassesOverAnInvalidFile)
{
    const auto folder = root().getChildFile ("Mixed");
    writeText (folder.getChildFile ("A.vntco"), markedPreset (0.1));
    writeText (folder.getChildFile ("B.vntco"), "[0.5]");
    writeText (folder.getChildFile ("C.vntco"), markedPreset (0.3));
    store().scanFolder ("Mixed");
    const auto names = presetNamesOf (store().getPresetFiles());
    ASSERT_EQ (names.size(), 3);

    juce::StringArray seen;
    for (int s = 0; s < 6; ++s)
    {
        // Remembers how many names had been reported, so that a step which reports nothing can be
        // told from one that reports the same name again.
        const auto callbacks = stepNames.size();
        const auto saved = processor->getSavedTargetFile();
        store().nextPreset();
        // Landing on the invalid file is recorded as "-". The step still uses up that position, so
        // the following one goes on to the next file and does not get stuck.
        seen.add (stepNames.size() > callbacks ? stepNames[callbacks] : "-");
        if (seen[s] == "-")
            EXPECT_EQ (processor->getSavedTargetFile(), saved);
    }

    // Whatever the start, six steps walk the scan order twice, the invalid file showing nothing.
    auto expectedFrom = [&] (int start)
    {
        juce::StringArray expected;
        for (int s = 0; s < 6; ++s)
        {
            const auto& name = names[(start + s) % 3];
            expected.add (name == "B" ? "-" : name);
        }
        return expected;
    };
    // The position after a scan is not known, so the walk is compared with the three possible
    // rotations; from the first file it reads A, -, C, A, -, C. The extra parentheses keep the
    // macro from splitting its argument at the commas inside the braces.
    EXPECT_THAT ((std::vector<juce::StringArray> { expectedFrom (0), expectedFrom (1), expectedFrom (2) }),
                 testing::Contains (seen));
}

TEST_F (PresetStore, CancelledDialogsChangeNothing)
{
    const auto before = strings();
    // Cancelling is not a refusal, so the result is true.
    EXPECT_TRUE (save());
    open();

    EXPECT_TRUE (strings() == before);
    EXPECT_TRUE (presetCallbacks.isEmpty() && folderCallbacks.isEmpty());

    // Requests are kept in call order, the save first, which is what the modes array below
    // follows.
    ASSERT_EQ (requests.size(), 2u);
    const platform::FileDialogMode modes[] = { platform::FileDialogMode::save, platform::FileDialogMode::open };
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ (requests[i].mode, modes[i]);
        EXPECT_EQ (requests[i].title, "Choose a file to open...");
        EXPECT_EQ (requests[i].filter, "*.vntco");
        EXPECT_EQ (requests[i].startingFolder, root().getChildFile ("Bass"));
    }
}

TEST_F (PresetStore, FactoryNamesAreRefusedWhereverTheFileIs)
{
    const auto kick = root().getChildFile ("Drum/Kick Knocker.vntco");
    const auto kickBytes = readBytes (kick);
    const auto before = strings();

    // The factory file itself, the same name in another folder, and a factory name typed without
    // its extension: the rule goes by the name, not by the place.
    for (const auto& file : { kick, elsewhere().getChildFile ("Kick Knocker.vntco"), elsewhere().getChildFile ("Bass Boss") })
    {
        SCOPED_TRACE (file.getFullPathName());
        dialogAnswer = file;
        EXPECT_FALSE (save());
    }

    EXPECT_EQ (readBytes (kick), kickBytes);
    // The refusal comes before any work on the disk, so not even the folder appears.
    EXPECT_FALSE (elsewhere().exists());
    EXPECT_TRUE (strings() == before);
    EXPECT_TRUE (presetCallbacks.isEmpty() && folderCallbacks.isEmpty());

    // Names match with case.
    elsewhere().createDirectory();
    // Differs from the factory name in case alone and is accepted. The folder was created
    // beforehand because a save does not make missing folders.
    dialogAnswer = elsewhere().getChildFile ("kick knocker.vntco");
    EXPECT_TRUE (save());
    EXPECT_TRUE (dialogAnswer.existsAsFile());
    EXPECT_EQ (presetCallbacks, (juce::StringArray { "kick knocker" }));
}

// A dialog that adds no extension (the framework's own) must not make a preset vanish: the
// store gives the name its extension before it checks the name and writes over a file.
TEST_F (PresetStore, NameTypedWithoutTheExtensionGetsIt)
{
    const auto ignoresCase = platform::getFileNameRules().ignoresCase;
    // "refused" separates the two ways of writing nothing: a factory name makes the save return
    // false, while a name that is already a folder returns true. Only .vntco counts as the
    // extension, so "Kick v1.2" keeps its ".2" and "Kick Knocker.v2" is not taken for the factory
    // name.
    const struct
    {
        const char* typed;
        const char* written; // null: nothing written
        bool refused = false;
    } cases[] = {
        { "My Kick", "My Kick.vntco" },
        { "My Kick.vntco", "My Kick.vntco" },
        { "Kick v1.2", "Kick v1.2.vntco" },
        { "Kick Knocker.v2", "Kick Knocker.v2.vntco" },
        { "Loud.VNTCO", ignoresCase ? "Loud.VNTCO" : "Loud.VNTCO.vntco" },
        { "Kick Knocker", nullptr, true },
        { "A Folder", nullptr },
    };

    const auto folder = root().getChildFile ("Other");
    folder.getChildFile ("A Folder").createDirectory();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        presetCallbacks.clear();
        // The marker comes from the case's index, 0.1 for the first and 0.2 for the second. Those
        // two write the same file, so reading back 0.2 shows that the second save replaced the
        // first.
        const auto mark = 0.1f * (float) (&c - cases + 1);
        processor->getParameterList()[Mix]->setValueNotifyingHost (mark);
        dialogAnswer = folder.getChildFile (c.typed);

        if (c.written == nullptr)
        {
            EXPECT_EQ (save(), ! c.refused);
            // Asks for a file, not for mere existence, because "A Folder" does exist as a folder.
            EXPECT_FALSE (dialogAnswer.existsAsFile());
            EXPECT_FALSE (folder.getChildFile (juce::String (c.typed) + ".vntco").exists());
            EXPECT_TRUE (presetCallbacks.isEmpty());
            continue;
        }

        EXPECT_TRUE (save());
        const auto written = folder.getChildFile (c.written);
        const auto presetName = written.getFileNameWithoutExtension();
        EXPECT_EQ (presetCallbacks, (juce::StringArray { presetName }));
        EXPECT_EQ (processor->getSavedTargetFile(), presetName);
        EXPECT_TRUE (presetNamesOf (store().getPresetFiles()).contains (presetName));
        // Where an extension was added, nothing may be left under the name as typed.
        if (written != dialogAnswer)
            EXPECT_FALSE (dialogAnswer.exists());

        // What the lists show loads the values saved, also where an earlier save is replaced.
        processor->getParameterList()[Mix]->setValueNotifyingHost (0.0f);
        store().loadPresetFile (written.getFullPathName());
        EXPECT_NEAR (mix(), mark, 1.0e-6);
    }
}

// The dialog asks before it overwrites the name as typed; when the extension makes it the
// name of another file that exists, the store asks the same, and a "no" keeps everything.
TEST_F (PresetStore, ExtensionAddedOntoAnExistingFileAsksFirst)
{
    const auto folder = root().getChildFile ("Other");
    const auto kept = writeText (folder.getChildFile ("My Kick.vntco"), markedPreset (0.25));
    folder.getChildFile ("Taken.vntco").createDirectory();

    // "asked" and "written" are separate because a save can go ahead without a question, and a
    // "yes" prepared as the answer does not help a name that is refused or taken by a folder.
    const struct
    {
        const char* typed;
        bool answer, asked, written;
    } cases[] = {
        { "My Kick", false, true, false },
        { "My Kick", true, true, true },
        { "My Kick.vntco", false, false, true }, // the dialog asked about this name
        { "New One", false, false, true },
        { "Kick Knocker", true, false, false }, // refused before any question
        { "Taken", true, false, false },        // a folder, which no save replaces
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.typed) + (c.answer ? ", yes" : ", no"));
        // Puts the old contents back for each case, since the "yes" case overwrites them with
        // 0.75.
        writeText (kept, markedPreset (0.25));
        // Cuts off a typed extension before adding one, so "My Kick" and "My Kick.vntco" both lead
        // to "My Kick.vntco".
        const auto target = folder.getChildFile (juce::String (c.typed).upToLastOccurrenceOf (".vntco", false, false) + ".vntco");
        const auto targetBefore = readBytes (target);
        const auto before = strings();
        const auto listBefore = store().getPresetFiles();
        presetCallbacks.clear();
        folderCallbacks.clear();
        overwriteQuestions.clear();
        overwriteAnswer = c.answer;
        processor->getParameterList()[Mix]->setValueNotifyingHost (0.75f);
        dialogAnswer = folder.getChildFile (c.typed);

        // The result is not checked here, as it differs among the cases that write nothing: false
        // for the factory name, true for the others.
        save();

        // The question has to name the file that would be overwritten, extension included, not the
        // name as typed.
        EXPECT_EQ (overwriteQuestions, c.asked ? juce::StringArray { target.getFullPathName() } : juce::StringArray());
        if (c.written)
        {
            EXPECT_EQ (presetCallbacks, (juce::StringArray { target.getFileNameWithoutExtension() }));
            // Cleared so that the 0.75 found next can only come from the file.
            processor->getParameterList()[Mix]->setValueNotifyingHost (0.0f);
            store().loadPresetFile (target.getFullPathName());
            EXPECT_NEAR (mix(), 0.75f, 1.0e-6);
            continue;
        }

        EXPECT_EQ (readBytes (target), targetBefore);
        EXPECT_TRUE (strings() == before);
        EXPECT_EQ (store().getPresetFiles(), listBefore);
        EXPECT_TRUE (presetCallbacks.isEmpty() && folderCallbacks.isEmpty());
    }
}

TEST_F (PresetStore, SaveIntoACategoryFolderAndLoadItBack)
{
    processor->getParameterList()[Mix]->setValueNotifyingHost (0.3f);
    const auto saved = parameterValues();
    const auto other = root().getChildFile ("Other");
    dialogAnswer = other.getChildFile ("My Mix.vntco");

    EXPECT_TRUE (save());
    EXPECT_EQ (presetCallbacks, (juce::StringArray { "My Mix" }));
    EXPECT_EQ (folderCallbacks, (juce::StringArray { "Other" }));
    EXPECT_EQ (processor->getTargetFolder(), "Other");
    EXPECT_EQ (processor->getSavedTargetFile(), "My Mix");
    EXPECT_EQ (processor->getOpenSaveDir(), other.getFullPathName());

    // The file holds the parameters' float values, in the factory files' layout. The JSON
    // writer keeps at most 16 decimals, enough for a float but not for every double.
    const auto text = readBytes (dialogAnswer);
    // Carriage return and line feed, with an indent of two spaces, whatever the platform's own
    // line ending.
    EXPECT_TRUE (text.startsWith ("[\r\n  ") && text.endsWith ("\r\n]"));
    // One line per number and one for each bracket: 36 + 2 = 38.
    EXPECT_EQ (juce::StringArray::fromLines (text).size(), NumParameters + 2);
    const auto data = juce::JSON::parse (text);
    ASSERT_EQ (data.size(), NumParameters);
    for (int i = 0; i < NumParameters; ++i)
        EXPECT_EQ ((float) static_cast<double> (data[i]), saved[(size_t) i]) << getParameterName (i);

    // Stepping continues from the saved file within its folder.
    const auto names = presetNamesOf (store().getPresetFiles());
    EXPECT_EQ (names.size(), 3);
    const auto position = names.indexOf ("My Mix");
    ASSERT_GE (position, 0);
    store().nextPreset();
    // Holding just this name also shows that the save itself did not report through the stepping
    // callback.
    EXPECT_EQ (stepNames, (juce::StringArray { names[(position + 1) % 3] }));

    store().loadPresetFile (dialogAnswer.getFullPathName());
    EXPECT_NEAR (mix(), 0.3f, 1.0e-6);
}

TEST_F (PresetStore, SaveAndOpenOutsideTheTree)
{
    writeText (elsewhere().getChildFile ("Neighbour.vntco"), markedPreset (0.9));
    dialogAnswer = elsewhere().getChildFile ("Out.vntco");

    EXPECT_TRUE (save());
    // A file outside the tree has no category, so the browsed folder keeps its value and the
    // folder callback receives an empty string. The store's list nevertheless switches to the
    // folder the file is in.
    EXPECT_EQ (processor->getTargetFolder(), "Drum");
    EXPECT_EQ (processor->getOpenSaveDir(), elsewhere().getFullPathName());
    EXPECT_EQ (folderCallbacks, (juce::StringArray { "" }));
    auto names = presetNamesOf (store().getPresetFiles());
    // Sorted here because this test is about which files are listed, not about their order.
    names.sort (false);
    EXPECT_EQ (names, (juce::StringArray { "Neighbour", "Out" }));

    dialogAnswer = elsewhere().getChildFile ("Neighbour.vntco");
    open();
    EXPECT_NEAR (mix(), 0.9f, 1.0e-6);
    EXPECT_EQ (presetCallbacks, (juce::StringArray { "Out", "Neighbour" }));
    EXPECT_EQ (folderCallbacks, (juce::StringArray { "", "" }));
    EXPECT_EQ (processor->getSavedTargetFile(), "Neighbour");
    EXPECT_EQ (processor->getTargetFolder(), "Drum");

    // Opening inside a category folder selects that folder.
    dialogAnswer = root().getChildFile ("Bass/Analog Level.vntco");
    open();
    EXPECT_EQ (processor->getTargetFolder(), "Bass");
    EXPECT_EQ (folderCallbacks[2], "Bass");
    EXPECT_EQ (processor->getOpenSaveDir(), root().getChildFile ("Bass").getFullPathName());
}

TEST_F (PresetStore, SaveThatCannotBeWrittenChangesNothing)
{
    const auto blocker = writeText (elsewhere().getChildFile ("not a folder"), "x");
    elsewhere().getChildFile ("Taken.vntco").createDirectory();
    // Three ways for a write to fail: the parent is a plain file, the parent does not exist, and a
    // folder already has the preset's name.
    const juce::File targets[] = { blocker.getChildFile ("New.vntco"),
                                   elsewhere().getChildFile ("missing/New.vntco"),
                                   elsewhere().getChildFile ("Taken.vntco") };

    const auto before = strings();
    const auto listBefore = store().getPresetFiles();

    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        dialogAnswer = target;
        EXPECT_TRUE (save());
        EXPECT_FALSE (target.existsAsFile());
        EXPECT_TRUE (strings() == before);
        EXPECT_EQ (store().getPresetFiles(), listBefore);
        EXPECT_TRUE (presetCallbacks.isEmpty() && folderCallbacks.isEmpty());
    }

    // Searches recursively for files and folders, so a temporary file left by a failed write would
    // show up, and so would a "missing" folder created on the way.
    juce::StringArray leftovers;
    for (const auto& file : elsewhere().findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
        leftovers.add (file.getFileName());
    leftovers.sort (false);
    juce::StringArray expected { "not a folder", "Taken.vntco" };
    expected.sort (false);
    EXPECT_EQ (leftovers, expected);
}

TEST_F (PresetStore, FolderNamesCannotLeaveTheRoot)
{
    // Decoys in places the names below could lead to, so that a name which got through would give
    // a list that is not empty. "Drum/Inner" does lie below the root but is refused too: a folder
    // name may not be a path.
    writeText (home.getDocuments().getChildFile ("Escaped.vntco"), markedPreset (0.5));
    writeText (home.getFolder().getChildFile ("Escaped.vntco"), markedPreset (0.5));
    writeText (root().getChildFile ("Drum/Inner/Escaped.vntco"), markedPreset (0.5));

    // "~" is the home folder to the framework's path handling.
    const juce::String names[] = { "..", "../..", ".", home.getFolder().getFullPathName(), "Drum/../..", "..\\..", "Drum/Inner", "~" };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        store().scanFolder (name);
        EXPECT_TRUE (store().getPresetFiles().isEmpty());

        // The same name arriving as the browsed folder, as from a restored state.
        LockedString target { name }, openSave, saved { "Escaped" };
        // Built directly on the strings, without scanFolder, because a restored name reaches the
        // store by this route. The saved name matches the decoys, yet no folder may be found for
        // it, and the unusable name is left as it is, not rewritten.
        PresetFileManager other ("VantrelStudio_DuskharowCompressor", processor->getParameterList(), &target, &openSave, &saved);
        EXPECT_TRUE (other.getPresetFiles().isEmpty());
        EXPECT_EQ (other.findSavedPresetFolder(), "");
        EXPECT_EQ (target.get(), name);
    }
}

// Hosts save and restore the state on a thread of their own while the user works the preset
// bar and the size toggle on the message thread; ThreadSanitizer watches the strings and the
// size handed over between them. Every state saved on the way holds values that were written.
TEST_F (PresetStore, StateOnAnotherThreadWhileTheStoreAndTheSizeToggleWrite)
{
    juce::Component editor;
    VantrelSizeChanger sizeToggle (&processor->getSizeState(), editor, 960, 558);
    sizeToggle.setSize (30, 30);

    const auto farAway = writeText (elsewhere().getChildFile ("Far Away.vntco"), markedPreset (0.5));
    const auto yesMaster = root().getChildFile ("Other/Yes Master.vntco");

    // Collects the strings that may turn up in a saved state: the presets and folders of the tree,
    // those of the file outside it, and the starting folders. A string caught half-written would
    // match none of them.
    std::set<juce::String> names { "Far Away" }, folders { "Bass" }, dirs { elsewhere().getFullPathName(), processor->getOpenSaveDir() };
    for (const auto& file : root().findChildFiles (juce::File::findFiles, true, "*.vntco"))
    {
        names.insert (file.getFileNameWithoutExtension());
        folders.insert (file.getParentDirectory().getFileName());
    }

    // A state the host restores now and then, with strings of its own.
    auto restored = juce::parseXML (R"(<Compressor Size_State="1" Target_Folder="Bass" Saved_Target_File="Analog Level"/>)");
    restored->setAttribute ("Open_Save_Dir", elsewhere().getFullPathName());
    juce::MemoryBlock restoredState;
    juce::AudioProcessor::copyXmlToBinary (*restored, restoredState);

    std::atomic<bool> working { true };
    // Filled by the host thread and read after the join, so it needs no lock of its own.
    std::vector<std::unique_ptr<juce::XmlElement>> saved;
    std::thread host ([&] {
        for (int round = 0; working.load(); ++round)
        {
            // Rounds 3, 7, 11 and so on restore a state; the others save one, so both directions
            // overlap with the work below.
            if (round % 4 == 3)
            {
                processor->setStateInformation (restoredState.getData(), (int) restoredState.getSize());
                continue;
            }
            juce::MemoryBlock block;
            processor->getStateInformation (block);
            saved.push_back (juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize()));
        }
    });

    for (int i = 0; i < 60; ++i)
    {
        store().loadPresetFile (yesMaster.getFullPathName());
        store().nextPreset();
        dialogAnswer = farAway;
        open();
        store().nextPreset();
        // The results do not matter; the calls are here to read the shared strings while the other
        // thread may be writing them.
        juce::ignoreUnused (store().findSavedPresetFolder(), store().getSavedPresetName());
        MouseDispatch::click (sizeToggle);
    }

    // The flag has to drop before the join, or the host loop would not end. The join in turn has
    // to come before the checks, as the thread works on these locals by reference.
    working = false;
    host.join();

    // Without a saved state the loop below would check nothing and still pass.
    ASSERT_FALSE (saved.empty());
    for (const auto& xml : saved)
    {
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (names.count (xml->getStringAttribute ("Saved_Target_File")), 1u) << xml->getStringAttribute ("Saved_Target_File");
        EXPECT_EQ (folders.count (xml->getStringAttribute ("Target_Folder")), 1u) << xml->getStringAttribute ("Target_Folder");
        EXPECT_EQ (dirs.count (xml->getStringAttribute ("Open_Save_Dir")), 1u) << xml->getStringAttribute ("Open_Save_Dir");
        // The default of -1 makes a missing attribute fail the check, where 0 would pass for a
        // valid size.
        const auto size = xml->getIntAttribute ("Size_State", -1);
        EXPECT_TRUE (size == 0 || size == 1) << size;
    }
}

TEST (PresetStoreWithoutDocuments, WritesAndScansNothing)
{
    // Set up before the processor is made, which looks for its presets while it is being
    // constructed.
    const ScopedTempHome home;
    // The user-dirs file can name the file-system root as the Documents folder.
    const auto config = home.getFolder().getChildFile (".config/user-dirs.dirs");
    config.getParentDirectory().createDirectory();
    ASSERT_TRUE (config.replaceWithText ("XDG_DOCUMENTS_DIR=\"/\"\n"));
    ASSERT_EQ (platform::getUserDocumentsFolder(), juce::File());

    const juce::File atRoot ("/VantrelStudio_DuskharowCompressor");
    // A folder that was there beforehand is neither counted against the processor nor deleted.
    const auto existedBefore = atRoot.exists();
    const VantrelCompressorAudioProcessor processor;
    const auto created = ! existedBefore && atRoot.exists();
    if (created)
        atRoot.deleteRecursively();

    EXPECT_FALSE (created);
    EXPECT_TRUE (processor.getPresetManager()->getPresetFiles().isEmpty());
    EXPECT_EQ (processor.getTargetFolder(), "Bass");
    EXPECT_EQ (processor.getSavedTargetFile(), "Bass Boss");

    // Nothing was loaded: the parameters keep their defaults.
    for (const auto* parameter : processor.getParameterList())
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (40);

    processor.getPresetManager()->scanFolder ("Drum");
    EXPECT_TRUE (processor.getPresetManager()->getPresetFiles().isEmpty());
}
} // namespace

#if ! JUCE_WINDOWS
// A named pipe where a preset could be: opening it would wait for a writer for ever.
TEST (PresetStoreNamedPipes, AreNeitherListedNorOpened)
{
    const ScopedTempHome home;
    const auto root = home.getDocuments().getChildFile ("VantrelStudio_DuskharowCompressor");
    ASSERT_TRUE (root.getChildFile ("Bass").createDirectory());
    // Found before the factory's "Bass Boss" in "Drum", which a new instance loads.
    const auto pipe = root.getChildFile ("Bass").getChildFile ("Bass Boss.vntco");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    std::unique_ptr<VantrelCompressorAudioProcessor> processor;
    juce::WaitableEvent made;
    // Construction runs on its own thread so that a processor stuck on the pipe shows up as a
    // timeout and does not hang the whole test run.
    std::thread maker ([&] {
        processor = std::make_unique<VantrelCompressorAudioProcessor>();
        made.signal();
    });

    const bool finished = made.wait (20000);
    if (! finished)
    {
        // Lets the blocked open return, so that the test can end.
        const int writer = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close (writer);
    }
    // Comes before the assertion, which may return early: destroying a thread that can still be
    // joined ends the program. After the join the processor can be used from here.
    maker.join();
    ASSERT_TRUE (finished) << "a new instance waited on the pipe";

    // The search went past the pipe in "Bass" and found the real "Bass Boss" in "Drum".
    EXPECT_EQ (processor->getTargetFolder(), "Drum");
    auto& store = *processor->getPresetManager();
    store.scanFolder ("Bass");
    for (const auto& file : store.getPresetFiles())
        EXPECT_NE (file, pipe);

    // Chosen in the open dialog or by path, it changes nothing either.
    const auto before = processor->getParameterList()[Mix]->getValue();
    store.setFileDialog ([&pipe] (const platform::FileDialogRequest&) { return pipe; });
    store.openPresetWithChooser ({}, {});
    store.loadPresetFile (pipe.getFullPathName());
    EXPECT_EQ (processor->getParameterList()[Mix]->getValue(), before);
    EXPECT_EQ (processor->getTargetFolder(), "Drum");
}
#endif

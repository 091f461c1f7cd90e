#include "engine/PresetFileManager.h"

#include "engine/CompressorEngine.h"
#include "platform/DocumentsFolder.h"
#include "platform/RegularFile.h"

#include <cmath>
#include <cstring>

namespace
{
// A real preset is under 2 KB; the bound leaves room for hand-edited white space while keeping
// hostile files away from the parser.
constexpr juce::int64 maxPresetFileBytes = 64 * 1024;

// JUCE's JSON parser recurses once per bracket, so a file of many "[" would exhaust the stack.
// A valid preset holds one array of numbers: any further bracket means a nested value or a
// string, both invalid anyway, so refusing them before parsing loses nothing.
bool hasNoNesting (const juce::String& text)
{
    int openings = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (c == '{' || (c == '[' && ++openings > 1))
            return false;
    }

    return true;
}

// The text after the last separator, cut at its last dot unless that dot starts the name.
juce::String presetNameOfPath (const juce::String& path)
{
    const auto fileName = path.substring (path.lastIndexOfChar (juce::File::getSeparatorChar()) + 1);
    const auto lastDot = fileName.lastIndexOfChar ('.');
    return lastDot > 0 ? fileName.substring (0, lastDot) : fileName;
}

juce::String presetNameOf (const juce::File& file)
{
    return presetNameOfPath (file.getFullPathName());
}

juce::File fileFromPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// Writes the text beside the target under a name no preset scan matches, then renames it over
// the target: a reader sees either the old file or the new one, never a part.
bool replaceFileWhole (const juce::File& target, const juce::String& text)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    const juce::TemporaryFile temporary (
        target,
        target.getSiblingFile ("." + target.getFileName() + "." + juce::Uuid().toString() + ".tmp"));
    {
        // Unbuffered, so that a failed write (disk full) shows in write's result; flush() would
        // also fsync, which costs more than all the rest of an instance's start.
        juce::FileOutputStream out (temporary.getFile(), 0);

        if (! out.openedOk())
            return false;

        const auto* utf8 = text.toRawUTF8();

        if (! out.write (utf8, std::strlen (utf8)))
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

// The chosen file with the preset extension: a dialog may hand back a name typed without it
// (the framework's own one adds none), and only files with it are listed and stepped through.
juce::File withExtension (const juce::File& chosen, const juce::String& extension)
{
    // A folder is no name for a preset; writing fails on it, as it does without the extension.
    if (chosen.isDirectory())
        return chosen;

    const auto name = chosen.getFileName();
    const bool hasIt = platform::getFileNameRules().ignoresCase ? name.endsWithIgnoreCase (extension)
                                                               : name.endsWith (extension);
    return hasIt ? chosen : chosen.getSiblingFile (name + extension);
}

void callIfSet (const PresetFileManager::NameCallback& callback, const juce::String& text)
{
    if (callback)
        callback (text);
}
} // namespace

PresetFileManager::PresetFileManager (juce::String userFolderName,
                                      const ParameterList& parameterList,
                                      LockedString* targetFolderIn,
                                      LockedString* openSaveDirIn,
                                      LockedString* savedTargetFileIn)
    : parameters (parameterList),
      targetFolder (targetFolderIn),
      openSaveDir (openSaveDirIn),
      savedTargetFile (savedTargetFileIn)
{
    // With no Documents folder there is no tree: nothing is created at the file-system root.
    const auto documents = platform::getUserDocumentsFolder();

    if (documents == juce::File())
        return;

    rootFolder = documents.getChildFile (userFolderName);

    if (! rootFolder.exists())
        rootFolder.createDirectory();

    writeFactoryPresets();
    scanTargetFolderAndSelectSaved();
}

bool PresetFileManager::isPlainName (const juce::String& name)
{
    return isPlainName (name, platform::getFileNameRules());
}

bool PresetFileManager::isPlainName (const juce::String& name, platform::FileNameRules rules)
{
    // Whatever the framework's own path handling takes as a root ("~" here, "C:" on Windows)
    // would replace the preset folder instead of naming a child of it.
    return name.isNotEmpty() && name != "." && name != ".." && ! name.containsAnyOf ("/\\")
           && ! juce::File::isAbsolutePath (name)
           && ! (rules.refusesWindowsNames && platform::isRefusedByWindows (name));
}

void PresetFileManager::setPresetNameCallback (NameCallback callback)
{
    presetNameCallback = std::move (callback);
}

void PresetFileManager::setFileDialog (platform::FileDialogFunction dialog)
{
    fileDialog = std::move (dialog);
}

void PresetFileManager::setOverwriteQuestion (platform::OverwriteQuestion question)
{
    overwriteQuestion = std::move (question);
}

juce::File PresetFileManager::folderUnderRoot (const juce::String& folderName) const
{
    if (! hasRootFolder())
        return {};

    return isPlainName (folderName) ? rootFolder.getChildFile (folderName) : rootFolder;
}

juce::Array<juce::File> PresetFileManager::scanPresetFolder (const juce::File& folder) const
{
    // Regular files only: opening a named pipe would wait for a writer for ever.
    return platform::findRegularFilesInNameOrder (folder, "*" + extension);
}

void PresetFileManager::writeFactoryPresets()
{
    for (int i = 0; i < FactoryPresets::categoryNames.size(); ++i)
    {
        const auto folder = rootFolder.getChildFile (FactoryPresets::categoryNames[i]);

        if (! folder.exists())
            folder.createDirectory();

        writeFactoryPresetsOfCategory (folder, i);
    }
}

void PresetFileManager::writeFactoryPresetsOfCategory (const juce::File& folder, int categoryIndex)
{
    const auto& names = FactoryPresets::presetNames[(size_t) categoryIndex];
    const auto& values = FactoryPresets::presetValues[(size_t) categoryIndex];

    for (int k = 0; k < names.size(); ++k)
        replaceFileWhole (folder.getChildFile (names[k] + extension), juce::JSON::toString (juce::var (values[k])));
}

void PresetFileManager::scanTargetFolderAndSelectSaved()
{
    scanTargetFolder();
    selectPresetByName (savedTargetFile->get());
}

void PresetFileManager::scanTargetFolder()
{
    const auto folder = folderUnderRoot (targetFolder->get());
    presetFiles = scanPresetFolder (folder);

    const auto& firstNames = FactoryPresets::presetNames[0];
    currentPresetFile = folder == juce::File() ? juce::File()
                                               : folder.getChildFile (firstNames[0] + extension);
}

void PresetFileManager::scanFolder (const juce::String& folderName)
{
    presetFiles = scanPresetFolder (folderUnderRoot (folderName));
}

void PresetFileManager::selectPresetByName (const juce::String& name)
{
    if (! hasRootFolder())
        return;

    for (const auto& category : FactoryPresets::categoryNames)
    {
        const auto files = scanPresetFolder (rootFolder.getChildFile (category));

        for (int k = 0; k < files.size(); ++k)
        {
            if (presetNameOf (files.getReference (k)) != name)
                continue;

            // The first hit ends the search, whether or not its file turns out valid.
            if (loadPresetFrom (files.getReference (k)))
            {
                currentIndex = k;
                currentPresetFile = files.getReference (k);
                presetFiles = files;
                targetFolder->set (category);
                savedTargetFile->set (presetNameOf (currentPresetFile));
            }

            return;
        }
    }
}

void PresetFileManager::loadPresetFile (const juce::String& path)
{
    const auto file = fileFromPath (path);

    if (! loadPresetFrom (file))
        return;

    currentPresetFile = file;
    targetFolder->set (presetNameOf (file.getParentDirectory()));
    savedTargetFile->set (presetNameOf (file));
}

void PresetFileManager::previousPreset()
{
    step (-1);
}

void PresetFileManager::nextPreset()
{
    step (1);
}

void PresetFileManager::step (int direction)
{
    if (presetFiles.isEmpty())
        return;

    const auto last = presetFiles.size() - 1;

    // The list may have been replaced by a shorter one since the position was taken.
    if (direction < 0)
        currentIndex = currentIndex <= 0 || currentIndex > last ? last : currentIndex - 1;
    else
        currentIndex = currentIndex < 0 || currentIndex >= last ? 0 : currentIndex + 1;

    const auto file = presetFiles[currentIndex];

    // The position moves on even when the file is invalid, so stepping never sticks on it.
    if (! loadPresetFrom (file))
        return;

    currentPresetFile = file;
    savedTargetFile->set (presetNameOf (file));
    callIfSet (presetNameCallback, presetNameOf (file));
}

bool PresetFileManager::loadPresetFrom (const juce::File& file)
{
    const auto values = readPresetFile (file);

    if (! values.has_value())
        return false;

    applyPresetValues (*values);
    return true;
}

std::optional<PresetValues> PresetFileManager::readPresetFile (const juce::File& file)
{
    if (file == juce::File() || ! platform::isRegularFile (file))
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, (juce::pointer_sized_int) maxPresetFileBytes + 1);

    if ((juce::int64) bytes.getSize() > maxPresetFileBytes || in.getStatus().failed())
        return {};

    // The same text decoding as loading the whole file as a string.
    juce::MemoryInputStream text (bytes, false);
    const auto content = text.readEntireStreamAsString();

    if (! hasNoNesting (content))
        return {};

    const auto data = juce::JSON::parse (content);

    if (! isValidPresetData (data))
        return {};

    return *data.getArray();
}

bool PresetFileManager::isValidPresetData (const juce::var& data)
{
    const auto* array = data.getArray();

    if (array == nullptr || array->size() != NumParameters)
        return false;

    // Integers and reals pass; strings, booleans, null, arrays, objects and numbers too large
    // for a double do not.
    for (const auto& element : *array)
    {
        const auto isNumber = element.isInt() || element.isInt64() || element.isDouble();

        if (! isNumber || ! std::isfinite (static_cast<double> (element)))
            return false;
    }

    return true;
}

void PresetFileManager::applyPresetValues (const PresetValues& values)
{
    const CompressorEngine::ScopedAutoModesSuspension suspension (engine, CompressorEngine::AppliedValues::preset);

    for (int i = 0; i < NumParameters; ++i)
    {
        const auto value = juce::jlimit (0.0f, 1.0f, static_cast<float> (static_cast<double> (values[i])));
        parameters[(size_t) i]->setValueNotifyingHost (value);
    }
}

PresetValues PresetFileManager::getCurrentParameterValues() const
{
    PresetValues values;
    values.ensureStorageAllocated (NumParameters);

    for (const auto* parameter : parameters)
        values.add (static_cast<double> (parameter->getValue()));

    return values;
}

juce::String PresetFileManager::getSavedPresetName() const
{
    return savedTargetFile->get();
}

juce::String PresetFileManager::findSavedPresetFolder() const
{
    if (! hasRootFolder())
        return {};

    const auto folder = targetFolder->get();
    const auto saved = savedTargetFile->get();

    for (const auto& file : scanPresetFolder (folderUnderRoot (folder)))
        if (presetNameOf (file) == saved)
            return isPlainName (folder) ? folder : juce::String();

    return {};
}

bool PresetFileManager::isFactoryPresetName (const juce::String& path, platform::FileNameRules rules)
{
    const auto name = presetNameOfPath (path);

    for (const auto& names : FactoryPresets::presetNames)
        if (names.contains (name, rules.ignoresCase))
            return true;

    return false;
}

bool PresetFileManager::isInCategoryFolder (const juce::File& file) const
{
    if (! hasRootFolder())
        return false;

    const auto parentPath = file.getParentDirectory().getFullPathName();

    for (const auto& category : FactoryPresets::categoryNames)
        if (parentPath == rootFolder.getChildFile (category).getFullPathName())
            return true;

    return false;
}

void PresetFileManager::rescanSaveFolder()
{
    presetFiles = scanPresetFolder (fileFromPath (openSaveDir->get()));

    const auto currentName = presetNameOf (currentPresetFile);

    for (int k = 0; k < presetFiles.size(); ++k)
    {
        if (presetNameOf (presetFiles.getReference (k)) == currentName)
        {
            currentIndex = k;
            return;
        }
    }
}

platform::FileDialogRequest PresetFileManager::makeDialogRequest (platform::FileDialogMode mode) const
{
    return { mode, "Choose a file to open...", fileFromPath (openSaveDir->get()), "*" + extension };
}

void PresetFileManager::takeChosenFile (const juce::File& file,
                                        const NameCallback& onPresetName,
                                        const NameCallback& onFolderName)
{
    openSaveDir->set (file.getParentDirectory().getFullPathName());
    currentPresetFile = file;
    savedTargetFile->set (presetNameOf (file));
    callIfSet (onPresetName, presetNameOf (file));

    juce::String folderText;

    if (isInCategoryFolder (file))
    {
        folderText = presetNameOf (file.getParentDirectory());
        targetFolder->set (folderText);
    }

    callIfSet (onFolderName, folderText);
    rescanSaveFolder();
}

bool PresetFileManager::savePresetWithChooser (const NameCallback& onPresetName, const NameCallback& onFolderName)
{
    const auto answer = fileDialog ? fileDialog (makeDialogRequest (platform::FileDialogMode::save)) : juce::File();

    if (answer == juce::File())
        return true;

    const auto chosen = withExtension (answer, extension);

    if (isFactoryPresetName (chosen.getFullPathName()))
        return false;

    // The dialog asked before overwriting the name as typed, not the one the extension made.
    if (chosen != answer && chosen.existsAsFile() && ! (overwriteQuestion && overwriteQuestion (chosen)))
        return true;

    if (! replaceFileWhole (chosen, juce::JSON::toString (juce::var (getCurrentParameterValues()))))
        return true;

    takeChosenFile (chosen, onPresetName, onFolderName);
    return true;
}

void PresetFileManager::openPresetWithChooser (const NameCallback& onPresetName, const NameCallback& onFolderName)
{
    const auto chosen = fileDialog ? fileDialog (makeDialogRequest (platform::FileDialogMode::open)) : juce::File();

    if (chosen == juce::File() || ! platform::isRegularFile (chosen))
        return;

    // The dialog starts where the user last looked, even when that file turns out unusable.
    openSaveDir->set (chosen.getParentDirectory().getFullPathName());

    if (! loadPresetFrom (chosen))
        return;

    takeChosenFile (chosen, onPresetName, onFolderName);
}

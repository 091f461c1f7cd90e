/*
 * Tells regular files from everything else by their type, without opening them, and builds folder
 * listings from that test and the Windows name order.
 */
#include "platform/RegularFile.h"

#include "platform/FileNameRules.h"

#include <algorithm>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace platform
{
bool isRegularFile (const juce::File& file)
{
#if JUCE_WINDOWS
    // Named pipes live outside the file system's folders there.
    return file.existsAsFile();
#else
    struct stat info {};
    // stat follows links, so a link to a regular file counts and one whose target is missing does
    // not.
    return file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
#endif
}

juce::Array<juce::File> findRegularFilesInNameOrder (const juce::File& folder, const juce::String& wildcard)
{
    if (folder == juce::File())
        return {};

    auto files = folder.findChildFiles (juce::File::findFiles, false, wildcard);
    files.removeIf ([] (const juce::File& file) { return ! isRegularFile (file); });
    // Names alike but for case still get a fixed order.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return compareNamesAsWindowsLists (a.getFileName(), b.getFileName()) < 0;
    });
    return files;
}
} // namespace platform

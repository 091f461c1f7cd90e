#include "platform/DocumentsFolder.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <shlobj.h>
#endif

namespace platform
{
namespace
{
std::optional<juce::File>& documentsOverride()
{
    static std::optional<juce::File> folder;
    return folder;
}
} // namespace

juce::File getUserDocumentsFolder()
{
    if (const auto& overridden = documentsOverride())
        return *overridden;

#if JUCE_WINDOWS
    // The shell's personal folder, wherever the user has moved it; never created here.
    WCHAR path[MAX_PATH] = {};

    if (! SHGetSpecialFolderPathW (nullptr, path, CSIDL_PERSONAL, FALSE) || path[0] == 0)
        return {};

    return juce::File (juce::String (path));
#else
    // JUCE asks the XDG user-dirs (else ~/Documents).
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    if (documents.getFullPathName().isEmpty() || documents == juce::File ("/"))
        return {};

    return documents;
#endif
}

void overrideUserDocumentsFolderForTesting (std::optional<juce::File> folder)
{
    documentsOverride() = std::move (folder);
}
} // namespace platform

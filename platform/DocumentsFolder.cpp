#include "platform/DocumentsFolder.h"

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

    // JUCE asks the XDG user-dirs on Linux (else ~/Documents) and the shell on Windows.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    if (documents.getFullPathName().isEmpty() || documents == juce::File ("/"))
        return {};

    return documents;
}

void overrideUserDocumentsFolderForTesting (std::optional<juce::File> folder)
{
    documentsOverride() = std::move (folder);
}
} // namespace platform
